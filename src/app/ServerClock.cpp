#include "app/ServerClock.h"

#include "app/ProgramState.h"
#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "platform/text/Regional.h"

namespace {

QDateTime wholeSeconds(const QDateTime& moment) {
    return moment.addMSecs(-moment.time().msec());
}

QDateTime withoutServer() {
    if (gSettings().gUtilizarFechaDia) {
        if (const auto lastDay = regional::parseDate(Cfg("FECHAOPERHASTA")))
            return lastDay->startOfDay();
    }
    return QDateTime::currentDateTime();
}

} // namespace

QDateTime FechaServidor() {
    QDateTime now;
    const auto ask = [&] { now = gBase().AbrirRecordset("select  getDate() as fecha")["fecha"].toDateTime(); };
    ignoringErrors("FechaServidor", ask);
    return wholeSeconds(now.isValid() ? now : withoutServer());
}

QDateTime workstationMinute() {
    const QDateTime now = wholeSeconds(QDateTime::currentDateTime());
    return now.addSecs(-now.time().second());
}
