#include "platform/forms/Step.h"
#include "support/Boxes.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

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

TEST(MessageBox, EnterTakesThePreselectedButtonAndEscapeTheHarmlessOne) {
    const auto answerTo = [](Qt::Key key, Answer preselected) {
        QTimer::singleShot(0, [key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
        return confirm("¿Borrar?", "Atención!", Icon::Warning, preselected);
    };
    EXPECT_TRUE(answerTo(Qt::Key_Return, Answer::Yes));
    EXPECT_FALSE(answerTo(Qt::Key_Return, Answer::No));
    EXPECT_FALSE(answerTo(Qt::Key_Escape, Answer::Yes));
}
