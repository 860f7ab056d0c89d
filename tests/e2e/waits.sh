#!/usr/bin/env bash
# Keys that the X server delivers while the taxpayer register is slow to answer are dropped, not carried out once it
# has answered: the screens' test that says so, run on a desktop of its own rather than offscreen.
# usage: waits.sh FAENA FAENA_DB PARTIES_TESTS

source "$(dirname "$0")/desktop.sh"
tests=${3:?usage: $0 FAENA FAENA_DB PARTIES_TESTS}

step "typing at the occasional accounts while the register waits"
FAENA_TEST_ON_SCREEN=1 "$tests" --gtest_filter='TaxpayerLookup.KeysThatTheWindowSystemBrings*' \
    >"$work/tests.log" 2>&1 || fail "$(tail -n 30 "$work/tests.log")"
grep -q '^\[  PASSED  \] 1 test' "$work/tests.log" || fail "the test did not run: $(tail -n 5 "$work/tests.log")"
