#include "platform/forms/Step.h"
#include "platform/data/DbError.h"
#include "platform/forms/ErrorReporter.h"
#include "support/Boxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

#include <sys/stat.h>

TEST(Step, TheAnswerDecidesWhatFollowsAFailure) {
    Boxes boxes;
    const ErrorDialog dialog = [](const Error& error) {
        return showMessage({.text = error.description(), .buttons = Buttons::AbortRetryIgnore});
    };
    int failuresLeft = 3;
    const auto step = [&] {
        if (failuresLeft-- > 0)
            throw Error(errors::kFileAccess, "sin disco");
    };
    for (const Answer answer : {Answer::Abort, Answer::Ignore, Answer::Retry})
        boxes.expect("sin disco", answer);
    EXPECT_EQ(runStep(dialog, step), StepResult::Aborted);
    EXPECT_EQ(runStep(dialog, step), StepResult::Ignored);
    EXPECT_EQ(runStep(dialog, step), StepResult::Done);
}

TEST(Step, AToldFailureShowsItsOwnTextAndLeavesTheStep) {
    Boxes boxes;
    EXPECT_TRUE(tellingErrors([] {}));

    boxes.expect("No se grabó.\nsin disco");
    EXPECT_FALSE(tellingErrors([] { throw Error(errors::kFileAccess, "sin disco"); }, Icon::Critical, "Aviso",
                               "No se grabó.\n"));
    EXPECT_EQ(boxes.last().title, "Aviso");
    EXPECT_EQ(boxes.last().icon, Icon::Critical);
    EXPECT_EQ(boxes.last().buttons, Buttons::Ok);

    EXPECT_THROW(tellingErrors([] { std::ignore = std::vector<int>().at(3); }), std::out_of_range);
}

TEST(Step, AnIgnoredFailureIsLoggedUnderItsRoutineAndAProgrammingErrorIsNotIgnored) {
    const QTemporaryDir folder;
    const QByteArray previous = qgetenv("TEMP");
    qputenv("TEMP", folder.path().toLocal8Bit());
    const auto log = [&] {
        QFile file(folder.filePath(kErrorLogName));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };

    EXPECT_TRUE(ignoringErrors("Ordenada", [] {}));
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(ignoringErrors("LeerAnchos", [] { throw Error(errors::kFileAccess, "sin disco"); }));
    EXPECT_FALSE(ignoringErrors("Convertir", [] { throw std::runtime_error("de la biblioteca"); }));
    EXPECT_TRUE(log().contains("Rutina: LeerAnchos Mensaje (75) sin disco")) << log().toStdString();
    EXPECT_TRUE(log().contains("Rutina: Convertir Mensaje de la biblioteca")) << log().toStdString();

    const std::optional<int> none;
    EXPECT_THROW(ignoringErrors("Fuera", [] { std::ignore = std::vector<int>().at(3); }), std::out_of_range);
    EXPECT_THROW(ignoringErrors("Vacio", [&] { std::ignore = none.value(); }), std::bad_optional_access);
    qputenv("TEMP", previous);
}

// Another user's link in a shared temporary folder takes the line nowhere: it goes to the standard error instead.
TEST(Step, ALogLineThatCannotBeWrittenInASharedFolderGoesToTheStandardError) {
    const QTemporaryDir home;
    const QString shared = home.filePath("Temp");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString mine = home.filePath("mio.txt");
    {
        QFile file(mine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("del operador");
    }
    ASSERT_TRUE(QFile::link(mine, shared + '/' + kErrorLogName));
    const QByteArray previous = qgetenv("TEMP");
    qputenv("TEMP", shared.toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("TEMP", previous); });

    testing::internal::CaptureStderr();
    logError("LeerAnchos", "sin disco");
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_NE(told.find("es un enlace simbólico en una carpeta que otros usuarios pueden escribir"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Rutina: LeerAnchos Mensaje sin disco"), std::string::npos) << told;
    QFile file(mine);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "del operador");
}

TEST(Step, InsideATransactionAFailureGoesToItsOwnerAsItCame) {
    Boxes boxes;
    bool open = true;
    setTransactionProbe([&] { return open; });
    const auto restore = qScopeGuard([] { setTransactionProbe({}); });
    const ErrorDialog dialog = [](const Error& error) { return showMessage(error.description(), Icon::Critical); };
    const auto refused = [] {
        throw DatabaseError({DbError{.Number = -1, .Description = "bloqueada", .SQLState = {}, .NativeError = 0}});
    };
    const auto fileFailed = [] { throw Error(errors::kFileAccess, "sin disco"); };

    EXPECT_THROW(runStep(dialog, refused), DatabaseError);
    // A link that is lost takes the transaction with it, and its owner still tells.
    const auto linkLost = [&] {
        open = false;
        refused();
    };
    EXPECT_THROW(runStep(dialog, linkLost), DatabaseError);
    open = true;
    EXPECT_THROW(ignoringErrors("Leer", linkLost), DatabaseError);
    open = true;
    EXPECT_THROW(runStep(dialog, fileFailed), Error);
    EXPECT_THROW(runStep(dialog, [] { throw std::runtime_error("de la biblioteca"); }), std::runtime_error);
    EXPECT_THROW(tellingErrors(fileFailed), Error);
    EXPECT_THROW(ignoringErrors("Leer", refused), DatabaseError);
    // Only the database's failure may have taken the transaction with it.
    EXPECT_FALSE(ignoringErrors("Leer", fileFailed));
    EXPECT_THAT(boxes.shown(), testing::IsEmpty());
    {
        // A box that only tells may wait for the end of the transaction.
        const HeldMessages held;
        EXPECT_FALSE(tellingErrors(fileFailed));
        boxes.expect("sin disco");
        open = false;
    }
    boxes.verify();

    boxes.expect("bloqueada");
    EXPECT_EQ(runStep(dialog, refused), StepResult::Aborted);
}

TEST(MessageBox, EnterTakesThePreselectedButtonAndEscapeTheHarmlessOne) {
    const auto answerTo = [](Qt::Key key, Answer preselected) {
        QTimer::singleShot(0, [key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
        return confirm("¿Borrar?", "Atención!", Icon::Warning, preselected);
    };
    EXPECT_TRUE(answerTo(Qt::Key_Return, Answer::Yes));
    EXPECT_FALSE(answerTo(Qt::Key_Return, Answer::No));
    EXPECT_FALSE(answerTo(Qt::Key_Escape, Answer::Yes));
}

TEST(MessageBox, OneWithNoHarmlessAnswerOutlastsEscapeAndClosing) {
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(showMessage({.text = "¿Seguir?", .buttons = Buttons::YesNo, .dismissible = false}), Answer::Yes);
}

TEST(MessageBox, KeepsItsQuestionAfterAPastedText) {
    for (const QString& pasted : {QString(10'000, u'W'), QString("ab ").repeated(3000)}) {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            EXPECT_TRUE(box->text().endsWith("no existe. ¿Darlo de alta?"));
            EXPECT_LT(box->height(), 700);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        confirm("El código " + pasted + " no existe. ¿Darlo de alta?", {});
    }
}
