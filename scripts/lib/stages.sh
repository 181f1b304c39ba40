# Stages of a test run: each runs to its end whatever the others did, its output goes to the
# terminal and to a log, and a table at the end says what passed, in how many minutes and with how
# many tests. Source it after setup.sh; do not run it.

# stages_begin LOG_DIR
stages_begin() {
    STAGE_LOGS=$1
    mkdir -p "$STAGE_LOGS"
    STAGE_ROWS=()
    STAGE_FAILED=0
    STAGE_TESTS_PASSED=0
    STAGE_TESTS_FAILED=0
}

# The tests a stage's log counts: CTest's summary line, or a line "NAME: N passed, N failed"
# that the stage's own script prints. A stage that counts none counts as one test.
stage_counts() {
    local log=$1 status=$2 line
    line=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [[ -n $line ]]; then
        local failed total
        failed=$(awk '{print $1}' <<<"$line")
        total=$(awk '{print $NF}' <<<"$line")
        echo "$((total - failed)) $failed"
        return
    fi
    line=$(grep -Eo '[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1 || true)
    if [[ -n $line ]]; then
        awk '{print $1, $3}' <<<"$line"
        return
    fi
    if ((status == 0)); then echo "1 0"; else echo "0 1"; fi
}

# stage NAME COMMAND...
stage() {
    local name=$1
    shift
    local log="$STAGE_LOGS/$name.log" start end status=0
    echo "test: --- stage $name (log: $log)"
    start=$(date +%s)
    # A stage is its own process, so that what it sets (traps, options, exports) ends with it.
    ( set -o pipefail; "$@" 2>&1 | tee "$log" ) || status=$?
    end=$(date +%s)
    local counts passed failed
    counts=$(stage_counts "$log" "$status")
    passed=${counts% *}
    failed=${counts#* }
    # A stage that failed without a failed test of its own (a build, a crash) still counts one.
    if ((status != 0 && failed == 0)); then
        failed=1
    fi
    STAGE_TESTS_PASSED=$((STAGE_TESTS_PASSED + passed))
    STAGE_TESTS_FAILED=$((STAGE_TESTS_FAILED + failed))
    local result=passed
    if ((status != 0)); then
        result=FAILED
        STAGE_FAILED=1
    fi
    STAGE_ROWS+=("$(printf '%-11s %-7s %7s %8s %8s' "$name" "$result" \
        "$(awk -v s=$((end - start)) 'BEGIN { printf "%.1f", s / 60 }')" "$passed" "$failed")")
    echo "test: stage $name $result in $((end - start)) s"
}

stages_end() {
    echo
    printf '%-11s %-7s %7s %8s %8s\n' stage result minutes passed failed
    printf '%s\n' "${STAGE_ROWS[@]}"
    echo
    echo "$STAGE_TESTS_PASSED passed, $STAGE_TESTS_FAILED failed"
    return "$STAGE_FAILED"
}
