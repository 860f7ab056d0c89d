#pragma once

#include "app/ProgramState.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "support/Boxes.h"
#include "support/DatabaseTest.h"
#include "support/Operator.h"

/// The fixture of the screens' tests: the program as its start-up leaves it, on a database of its own, with the
/// administrator logged in. A fixture that has a `SetUp` or `TearDown` of its own calls these too. A box shown while a
/// transaction is open on one of the program's connections fails the test.
class PlantTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Stores a setting, and loads again those that the start-up reads.
    void setSetting(const QString& key, const Value& value, const QString& aux = {});
    /// Starts the program again as `kUser`, who is no administrator.
    void logInAsClerk();
    /// Closes every screen and connection, and forgets all that the start-up has learnt.
    static void stopProgram();
    static QString launchString(const QString& user = kAdmin, const QString& password = kAdminPassword);

    Boxes boxes;
};
