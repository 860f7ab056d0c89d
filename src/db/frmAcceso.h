#pragma once

#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

/// What the operator left in the connection dialog.
struct ConnectionChoice {
    QString server;
    QString database;
    bool oracle = false;
};

/// Shows the connection dialog filled with these values and the logged user; nothing when it is cancelled.
/// "Conectar" also stores the typed `UsuarioLogeado` and `PasswordUsuario`.
std::optional<ConnectionChoice> askConnection(const QString& server, const QString& database);

/// "Control de Acceso": asks for the user and the database, beside the list of registered connections.
/// It connects to nothing itself.
class frmAcceso : public Form {
public:
    frmAcceso();

    /// Loads the form, and then overwrites what its first registered connection put in the boxes.
    void fill(const QString& server, const QString& database);
    /// Nothing unless it was left with "Conectar".
    std::optional<ConnectionChoice> choice() const;

protected:
    void Form_Load() override;
    bool Form_KeyDown(const QKeyEvent& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* heading();
    QLayout* loginBoxes();
    QLayout* connectionList();
    QLineEdit* hintedBox(const QString& name, const QString& hint, const QString& toolTip);

    void llenarlist();
    void AsignarDatosBase();
    void registerTyped();
    void createShortcut();
    void accept();

    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_database = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_port = nullptr;
    QComboBox* m_platform = nullptr;
    QListWidget* m_connections = nullptr;
    QPushButton* m_connect = nullptr;
    /// Of the last chosen connection that had one.
    QString m_lastPort;
    bool m_accepted = false;
};
