#!/usr/bin/env bash
# A day at the plant, typed into the real program: log in, enter a lot, put it on a new slaughter sheet, enter its
# halves by hand, find them in the stock sheet and export it, trace a label, return a delivery note. Then the
# database must hold what was typed, and nothing else.
# usage: day.sh FAENA FAENA_DB

source "$(dirname "$0")/desktop.sh"

make_plant
lot=900
today=$(date +%d/%m/%y)
lots_before=$(sql "SELECT COUNT(*) FROM X_KQ_TROPA")
# A half of the sample plant that left on a delivery note, and that note.
read -r label half note < <(sql "SELECT TOP 1 lado + CAST(id AS nvarchar(10)), id, NroRemito FROM X_KQ_TROPA_STOCK
                                 WHERE NroRemito LIKE '0%R' ORDER BY id")
on_note=$(sql "SELECT COUNT(*) FROM X_KQ_TROPA_STOCK WHERE NroRemito = '$note'")

step "logging in"
start_program "$(launch_string "" "")"
window "Control de Acceso"
typed demo
keys Return
typed demo
# Enter goes on through the database and the server to "Conectar".
keys Return Return Return Return
window "Ingreso y Control de Tropa"

step "entering lot $lot"
typed "$today"
keys Return
typed 0999
keys Return Return
typed 101
keys Return Return
typed 21010001
# Past the province, which the seller brings, and the transport boxes, to the lot number.
keys Return Return Return Return Return Return Return Return
typed $lot
keys Return Return Return Return Return
typed B
keys Return
typed NO
keys Return
typed 4
keys Return
typed 4
keys Return F2
until_sql "SELECT LTRIM(Comprador), Vendedor, Anio, REPLACE(DetalleIngreso, CHAR(13) + CHAR(10), '|')
           FROM X_KQ_TROPA WHERE IdTropa = $lot AND Dte = '0999'" "101	21010001	$(date +%Y)	B,NO,4,4|"

step "putting lot $lot on a new sheet"
menu_item 4
window "Planilla de Faena"
# The lots without a sheet, ours the last; Space marks it.
keys F6 ctrl+End space alt+n
window "Aviso al Operador"
keys Return
until_sql "SELECT COUNT(*) FROM X_KQ_TROPA WHERE IdTropa = $lot AND IdPlanillaMatanza > 0" 1
sheet=$(sql "SELECT IdPlanillaMatanza FROM X_KQ_TROPA WHERE IdTropa = $lot")
[[ $(sql "SELECT COUNT(*) FROM X_KQ_TROPA WHERE IdPlanillaMatanza = $sheet") == 1 ]] ||
    fail "sheet $sheet has other lots than $lot"
keys alt+s
closed "Planilla de Faena"

step "entering the halves of lot $lot by hand"
menu_item -6
window "INGRESO MANUAL DE TROPAS"
typed $lot
# The lot brings its sheet, buyer and seller, and the date is today's.
keys Return Return Return Return Return
typed NO
keys Return
typed 1
keys Return
typed D
keys Return
typed 110,5
keys Return Return
until_sql "SELECT COUNT(*) FROM X_KQ_TROPA_STOCK WHERE idTropa = $lot" 1
# The category and the carcass stay for the other side.
typed 1
keys Return
typed I
keys Return
typed 108
keys Return Return
until_sql "SELECT secuencia, lado, categoria, kg, idPlanilla, LTRIM(comprador) FROM X_KQ_TROPA_STOCK
           WHERE idTropa = $lot ORDER BY lado" "1	D	NO	110.5	$sheet	101
1	I	NO	108	$sheet	101"
keys F10
closed "INGRESO MANUAL DE TROPAS"

step "finding the halves in the stock sheet, and exporting it"
menu_item 9
window "Planilla de Stock"
# Tab goes from the dates to the lot, and on through the filters to the options; Alt+C is "Cargar", Alt+E "Excel".
keys Tab Tab Tab
typed $lot
keys Tab Tab Tab Tab Tab Tab Tab Tab space alt+c
# Loading lets the event loop run, and the next keys wait for it to end.
keys alt+e
deadline=$((SECONDS + wait_seconds))
until [[ -s $work/opened ]]; do
    ((SECONDS < deadline)) || fail "no workbook reached the desktop's opener"
    sleep 0.2
done
opened=$(head -n 1 "$work/opened")
workbook=${opened#file://}
cells=$(unzip -p "$workbook" xl/worksheets/sheet1.xml) || fail "$workbook is no workbook"
for cell in "<v>$lot</v>" "<v>218.5</v>" "<t>ABASTECEDORA TRES ÑANDÚES S.R.L.</t>" "<t>NOVILLO</t>"; do
    [[ $cells == *"$cell"* ]] || fail "the workbook lacks $cell"
done
keys alt+s
closed "Planilla de Stock"

step "tracing label $label"
menu_item 13
window "Trazabilidad de Etiquetas"
typed "$label"
# The detail is the box before the label's; what it shows is copied as any text is.
keys Return shift+Tab ctrl+a ctrl+c
deadline=$((SECONDS + wait_seconds))
until detail=$(xclip -o -selection clipboard 2>/dev/null) && [[ $detail == *"Remito $note "* ]]; do
    ((SECONDS < deadline)) || fail "the trace of $label shows \"${detail:-}\""
    sleep 0.2
done
[[ $detail == *"Lado: ${label:0:1}"* ]] || fail "the trace of $label shows \"$detail\""
keys Escape
closed "Trazabilidad de Etiquetas"

step "returning half $half of delivery note $note"
menu_item 16
window "Devolucion de Remitos"
typed "$note"
# "Cargar >>" lists the note's halves; Space ticks the first.
keys Tab space Tab space alt+c
window "Aviso"
keys Return
until_sql "SELECT COUNT(*) FROM X_KQ_TROPA_STOCK WHERE id = $half AND NroRemito IS NULL" 1
window "Aviso"
keys Return
keys alt+s
closed "Devolucion de Remitos"

step "closing the program"
keys F10
program_ends 0

step "checking the database"
[[ $(sql "SELECT COUNT(*) FROM X_KQ_TROPA") == $((lots_before + 1)) ]] || fail "other lots than $lot were written"
[[ $(sql "SELECT COUNT(*) FROM X_KQ_TROPA_STOCK WHERE NroRemito = '$note'") == $((on_note - 1)) ]] ||
    fail "other halves than $half left note $note"
[[ $(sql "SELECT RTRIM(TC), IdComprobante, Tipo_accion FROM X_KQ_CPTEACCIONES") == "RM	$note	B" ]] ||
    fail "the return was not logged once"
[[ $(sql "SELECT COUNT(*) FROM X_KQ_TROPA_STOCK WHERE idTropa = $lot AND idPlanilla = $sheet") == 2 ]] ||
    fail "the halves of lot $lot are not on sheet $sheet"
no_error_logged
echo "e2e: a day's work in ${SECONDS} s"
