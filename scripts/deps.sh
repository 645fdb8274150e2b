# Debian packages the project needs to build, test and run. Sourced by the
# other scripts; installs only what is missing, quietly.
TARVO_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev libgl-dev
  nlohmann-json3-dev
  # The command line's parser (header-only).
  libcli11-dev
  libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-randr0-dev libxcb-xinput-dev
  libxcb-res0-dev libxcb-xtest0-dev
  # The layer check (tests/layers).
  python3
  # The test desktop: a private X server, a window manager and real clients.
  xvfb openbox xterm x11-apps x11-xserver-utils x11-utils
  # Only for the benchmark that compares with what users script today.
  wmctrl xdotool
)

tarvo_install_deps() {
  local missing=()
  for p in "${TARVO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

tarvo_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
