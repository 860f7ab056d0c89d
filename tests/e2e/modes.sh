#!/usr/bin/env bash
# Each launch mode opens its screen, and closing that screen by its own key ends the program with status 0.
# usage: modes.sh FAENA FAENA_DB

source "$(dirname "$0")/desktop.sh"

# Nothing that a plant holds from its first day on is an error to log.
step "starting on a plant that holds only what init makes"
echo demo | "$faena_db" init vacia demo >/dev/null
start_program "@Server=embedded;@DbName=vacia;@Usuario=demo;@Password=demo;"
window "Ingreso y Control de Tropa"
keys F10
program_ends 0
no_error_logged

make_plant

# mode, the screen's caption, the keys that close it
modes=(
    "" "Ingreso y Control de Tropa" F10
    STOCK "Planilla de Stock" alt+s
    E "Planilla Stock Empaque Secundario" alt+s
    C "Planilla Stock Cuarteo" alt+s
    T "Trazabilidad Tropas" alt+F4
    TE "Trazabilidad de Etiquetas" Escape
    R "Planilla de Faena" alt+s
    " te " "Trazabilidad de Etiquetas" Escape
    OTRO "Ingreso y Control de Tropa" F10
)
for ((i = 0; i < ${#modes[@]}; i += 3)); do
    mode=${modes[i]} caption=${modes[i + 1]} close=${modes[i + 2]}
    step "opening mode \"$mode\""
    start_program "$(launch_string demo "$mode")"
    window "$caption"
    keys "$close"
    program_ends 0
done
no_error_logged

# With no program for workbooks on the desktop, an export says where the workbook was left, and the program goes on.
step "exporting with no program for workbooks"
PATH=/nonexistent start_program "$(launch_string demo STOCK)"
window "Planilla de Stock"
# From the dates, through the filters and the options, to "Excel".
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
window "Faena - ExportaExcelHFlexGrid Aviso al operador!!! - .*"
keys Return
closed "Faena - ExportaExcelHFlexGrid Aviso al operador!!! - .*"
left=("$work"/tmp/*.xlsx)
[[ -s ${left[0]} ]] || fail "no workbook was left in $work/tmp"
keys alt+s
program_ends 0
echo "e2e: every launch mode in ${SECONDS} s"
