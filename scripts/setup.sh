# Installs the Debian packages the project needs, only those missing; sourced by
# run.sh and test.sh.

zarvik_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsdl2-dev
  fonts-liberation2 fonts-dejavu-core fonts-noto-mono
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick openbox wmctrl x11-utils gdb
  clang libclang-rt-14-dev
  poppler-utils
  help2man lintian appstream desktop-file-utils man-db groff-base
  at-spi2-core dbus python3-pyatspi
)

ensure_packages() {
  local missing=()
  local package
  for package in "${zarvik_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds the project in the folder given.
build_project() {
  local folder="$1"
  shift
  cmake -S "$ZARVIK_ROOT" -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder" -j "$(nproc)"
}
