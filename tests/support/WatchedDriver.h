#pragma once

#include "platform/data/Connection.h"

/// The real driver behind a watcher, which sees every batch first and may answer it instead.
class WatchedDriver : public Driver {
public:
    using Watcher = std::function<std::optional<BatchResult>(const QString& batch)>;

    /// For `Connection::setDriverFactory`; it takes effect when the connection is next opened.
    static Connection::DriverFactory factory(const Watcher& watcher) {
        return [watcher](const Login& login) { return std::make_unique<WatchedDriver>(login, watcher); };
    }

    WatchedDriver(const Login& login, Watcher watcher) : m_real(openDriver(login)), m_watcher(std::move(watcher)) {}

    BatchResult execute(const QString& batch) override {
        auto answer = m_watcher(batch);
        return answer ? std::move(*answer) : m_real->execute(batch);
    }
    bool inTransaction() const override { return m_real->inTransaction(); }
    QStringList tables() override { return m_real->tables(); }
    std::vector<Field> columns(const QString& table) override { return m_real->columns(table); }
    QString defaultDatabase() const override { return m_real->defaultDatabase(); }
    void setDefaultDatabase(const QString& name) override { m_real->setDefaultDatabase(name); }
    void setTimeout(int seconds) override { m_real->setTimeout(seconds); }
    void setReadUncommitted(bool on) override { m_real->setReadUncommitted(on); }

private:
    std::unique_ptr<Driver> m_real;
    Watcher m_watcher;
};
