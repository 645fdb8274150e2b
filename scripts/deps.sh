# Debian packages the project needs, in three groups. Sourced by the other
# scripts; installs only what is missing.
#
#   TARVO_BUILD_PACKAGES  compile and link the program
#   TARVO_RUN_PACKAGES    run it: the session bus, and the private desktop
#                         scripts/run starts where there is no display
#   TARVO_TEST_PACKAGES   the tests, the test desktop and the benchmarks
#   TARVO_WM_PACKAGES     the other window managers `scripts/test wms` runs
#                         the end-to-end checks on
#
# scripts/run installs the first two, scripts/test the first three (and the
# fourth for `scripts/test wms`).
TARVO_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev libgl-dev
  nlohmann-json3-dev
  # The command line's parser (header-only).
  libcli11-dev
  libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-randr0-dev libxcb-xinput-dev
  libxcb-res0-dev
  # The preview overlay's window shape; the compositing manager's selection
  # followed by its notices.
  libxcb-shape0-dev libxcb-xfixes0-dev
  # The journal.
  libsystemd-dev
  # The command line's calls to the running program over the session bus.
  libell-dev
  # Verifying downloaded updates; the icon's PNG sizes, rendered at build time.
  libsodium-dev librsvg2-bin
)
TARVO_RUN_PACKAGES=(
  # The session bus (dbus-daemon), where the running program answers.
  dbus
  # The private desktop and its tour: a server with two monitors, a window
  # manager, a tray host, a compositing manager, real application windows,
  # a driver for them, screenshots and the contact sheet.
  xvfb openbox trayer xcompmgr xterm x11-apps x11-xserver-utils x11-utils xdotool imagemagick
)
TARVO_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb-xtest0-dev
  # The panels' end-to-end tests run with and without a compositing manager.
  xcompmgr
  # The views' contrast under a light and a dark GTK theme (GTK 3 has Adwaita
  # built in).
  qt6-gtk-platformtheme
  # The layer check (tests/layers).
  python3
  # The autostart entry's tests: a real launcher (gio) and the entry validator.
  libglib2.0-bin desktop-file-utils
  # The test desktop: a private X server, a window manager and real clients
  # (xterm's default font, whose 6 x 13 cells the size-step tests expect, is
  # in xfonts-base); metacity is the second window manager the suite runs on
  # every time.
  xvfb openbox metacity xterm xfonts-base x11-apps x11-xserver-utils x11-utils
  # A private session bus and a tray host for the resident program's
  # end-to-end tests.
  dbus trayer
  # Only for the benchmark that compares with what users script today, and
  # the one that lists its round trips.
  wmctrl xdotool strace
  # The install test's validators.
  appstream
  # The update tests make their TLS certificate with openssl.
  openssl
)
TARVO_WM_PACKAGES=(
  xfwm4 metacity marco icewm fluxbox jwm fvwm i3-wm mutter kwin-x11
  # marco aborts without the MATE mouse settings' schema.
  mate-settings-daemon-common
  # xfwm4, mutter and kwin_x11 want a session bus of their own.
  dbus
)
TARVO_PACKAGES=("${TARVO_BUILD_PACKAGES[@]}" "${TARVO_RUN_PACKAGES[@]}" "${TARVO_TEST_PACKAGES[@]}")

# Only scripts/package and scripts/check-package need these.
TARVO_PACKAGING_PACKAGES=(dpkg-dev file lintian mmdebstrap)

# tarvo_install_deps [PACKAGE...]: the given packages (default: all of them).
tarvo_install_deps() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${TARVO_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # One entry per package, in the order first named.
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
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
