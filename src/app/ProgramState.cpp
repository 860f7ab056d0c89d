#include "app/ProgramState.h"

#include "platform/text/Codes.h"

ProgramState& gState() {
    static ProgramState state;
    return state;
}

GlobalSettings& gSettings() {
    static GlobalSettings settings;
    return settings;
}

bool launchedAs(QStringView mode) {
    return sameText(gState().ParametroAdicional, mode);
}
