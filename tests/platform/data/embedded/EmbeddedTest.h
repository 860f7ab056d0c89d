#pragma once

#include "platform/data/embedded/Embedded.h"
#include "support/Printers.h"
#include "support/TemporaryHome.h"

/// A small database of halves and buyers, and a way to state what batches answer.
class EmbeddedTest : public testing::Test {
protected:
    struct Case {
        const char* batch;
        const char* answer;
    };

    EmbeddedTest();

    /// The cells of all results, with "|" between columns and ";" between rows; or "error" and the native numbers.
    static QString answerOf(const BatchResult& result);
    QString answer(const QString& batch) { return answerOf(m_driver->execute(batch)); }
    /// Runs the cases in order.
    void expectAnswers(std::initializer_list<Case> cases);

    static constexpr auto kDatabase = "planta";
    TemporaryHome m_home;
    std::unique_ptr<Driver> m_driver;
};
