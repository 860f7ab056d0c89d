// Hostile texts typed into every box of every screen.

#include "platform/data/embedded/Embedded.h"
#include "platform/data/embedded/Sqlite.h"
#include "platform/tsql/SqlError.h"
#include "show-screen/Screens.h"
#include "support/PlantTest.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <sqlite3.h>

namespace {

using testing::IsEmpty;

/// Longer than this is pasted, as an operator would; shorter is typed key by key.
constexpr int kLongestTyped = 80;

const QStringList& hostileTexts() {
    static const QStringList texts{
        "'",
        "O'Brien''",
        "\"; DROP TABLE X_KQ_TROPA; --",
        "' OR '1'='1",
        "1; DELETE FROM TA_USUARIOS --",
        "]; SELECT * FROM TA_USUARIOS; [",
        "@Admin_",
        "@Usuario=admin;@Password=;",
        "../../../etc/passwd",
        "C:\\Windows\\System32\\",
        "=1+1",
        "%_[^]",
        "ÑANDÚ ñandú çÇ €",
        "31/02/2025",
        "99/99/9999 25:61",
        "-1",
        "1e308",
        "99999999999999999999999999",
        "1.234.567,891",
        QString(10'000, u'9'),
        QString(10'000, u'Ñ'),
    };
    return texts;
}

/// Every row of every table, as one digest per table, read straight from the database's file.
std::map<QString, QByteArray> contents() {
    embedded::Database database(embedded::databasePath(DatabaseTest::kDatabase));
    QStringList tables;
    embedded::Prepared names(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (names.step())
        tables << reinterpret_cast<const char*>(sqlite3_column_text(names.handle(), 0));
    std::map<QString, QByteArray> digests;
    for (const QString& table : tables) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        embedded::Prepared rows(database, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (rows.step()) {
            for (int column = 0; column < sqlite3_column_count(rows.handle()); ++column) {
                const auto* cell = static_cast<const char*>(sqlite3_column_blob(rows.handle(), column));
                digest.addData(QByteArrayView(cell, sqlite3_column_bytes(rows.handle(), column)));
                digest.addData("|");
            }
        }
        digests[table] = digest.result();
    }
    return digests;
}

/// What may change while nothing is saved: the logs of errors and of who opened what.
bool isLog(const QString& table) {
    return table == "AUX_ERR" || table == "Control_Acceso";
}

class HostileTexts : public PlantTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        loadSamplePlant(200);
        PlantTest::SetUp();
    }

    /// The boxes of the window in front that take typing.
    static QList<QPointer<QWidget>> textBoxes() {
        QList<QPointer<QWidget>> found;
        for (QWidget* widget : ui::front().findChildren<QWidget*>()) {
            const auto* line = qobject_cast<QLineEdit*>(widget);
            const auto* plain = qobject_cast<QPlainTextEdit*>(widget);
            const auto* rich = qobject_cast<QTextEdit*>(widget);
            const bool editable =
                (line && !line->isReadOnly()) || (plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly());
            if (editable && widget->isVisible() && widget->isEnabled())
                found << widget;
        }
        return found;
    }

    static void typeInto(QWidget& box, const QString& text) {
        box.setFocus(Qt::MouseFocusReason);
        ui::settle();
        if (!box.hasFocus())
            return;
        ui::press(Qt::Key_A, Qt::ControlModifier);
        if (text.size() > kLongestTyped) {
            QApplication::clipboard()->setText(text);
            ui::press(Qt::Key_V, Qt::ControlModifier);
        } else {
            ui::type(text);
        }
        // Enter moves on, or searches for what was typed; where it does neither, Tab moves on.
        ui::press(Qt::Key_Return);
        if (QApplication::focusWidget() == &box)
            ui::press(Qt::Key_Tab);
    }

    /// What the database said about statements that it could not even read: a typed text that became SQL.
    QStringList syntaxErrors() {
        QStringList found;
        for (const Message& message : boxes.shown()) {
            if (message.text.contains("Sintaxis incorrecta") || message.text.contains("Falta cerrar el texto"))
                found << message.text;
        }
        return found + lines("SELECT Descripcion FROM AUX_ERR WHERE Error IN (?, ?)",
                             static_cast<int>(tsql::Refusal::Syntax), static_cast<int>(tsql::Refusal::UnclosedText));
    }
};

TEST_P(HostileTexts, NeitherCrashHangNorChangeWhatIsStored) {
    boxes.tolerateOthers();
    ui::tolerateWindows();
    const std::vector<ScreenChoice> all = screens();
    const ScreenChoice* screen = findScreen(all, GetParam());
    ASSERT_TRUE(screen);
    Form& form = screen->open();
    form.showModeless();
    ui::settle();
    // What a screen writes as it opens (its cash desk, its station) or as it closes (its layout) is no typed text's.
    const std::map<QString, QByteArray> before = contents();
    QElapsedTimer clock;
    clock.start();
    const QPointer<QWidget> window = &ui::front();
    // Typing may open boxes that were closed, which then get their turn.
    QList<QWidget*> typedInto;
    for (int pass = 0; pass < 3; ++pass) {
        for (const QPointer<QWidget>& box : textBoxes()) {
            if (typedInto.contains(box.data()))
                continue;
            typedInto << box.data();
            for (const QString& text : hostileTexts()) {
                // A box may go as another comes; and only the screen's own boxes are typed into.
                if (!box || !window || &ui::front() != window)
                    break;
                typeInto(*box, text);
            }
        }
    }
    if (typedInto.isEmpty())
        GTEST_SKIP() << "The screen has no box that takes typing";
    // Well within a minute for what an operator would take a day to type; a loop that never ends fails here.
    EXPECT_LT(clock.elapsed(), 60'000);
    const std::map<QString, QByteArray> after = contents();
    ui::closeScreens();

    EXPECT_THAT(syntaxErrors(), IsEmpty());
    QStringList changed;
    for (const auto& [table, digest] : after) {
        if (!isLog(table) && (!before.contains(table) || before.at(table) != digest))
            changed << table;
    }
    EXPECT_THAT(changed, IsEmpty());
}

std::vector<const char*> screenNames() {
    std::vector<const char*> names;
    for (const ScreenChoice& screen : screens())
        names.push_back(screen.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, HostileTexts, testing::ValuesIn(screenNames()),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QString(info.param).replace(u':', u'_').toStdString();
                         });

} // namespace
