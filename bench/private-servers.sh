# shellcheck shell=bash disable=SC2154
# Sourced by the bench scripts: a private Xvfb and a private PulseAudio daemon in "$tmp", and
# the processes to stop on exit in "pids". The caller sets tmp and start_timeout_seconds.

pids=()
stop_private_servers() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}

# Runs a check until it succeeds or the start timeout passes.
wait_until() {
    local deadline=$((SECONDS + start_timeout_seconds))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "timed out waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Xvfb picks a free display and writes its number once it accepts clients; exports DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    pids+=($!)
    display_written() { [[ $(wc -l <"$tmp/display") -ge 1 ]]; }
    wait_until display_written
    DISPLAY=":$(head -n1 "$tmp/display")"
    export DISPLAY
}

# Starts the daemon with the given extra modules, sets pulse_pid and exports PULSE_SERVER.
# Called again, it starts a new daemon on the same socket, as a restarted sound server.
start_pulse() {
    local module modules=()
    for module in "$@"; do
        modules+=("--load=$module")
    done
    mkdir -p "$tmp/pulse"
    export PULSE_SERVER="unix:$tmp/pulse/native"
    HOME="$tmp/pulse" XDG_RUNTIME_DIR="$tmp/pulse" XDG_CONFIG_HOME="$tmp/pulse" \
        pulseaudio --daemonize=no --use-pid-file=no --exit-idle-time=-1 -n --disable-shm=yes \
        --realtime=no --high-priority=no --log-target=stderr \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse/native" \
        "${modules[@]}" 2>>"$tmp/pulse.log" &
    pulse_pid=$!
    pids+=("$pulse_pid")
    wait_until pactl info >/dev/null 2>&1
}
