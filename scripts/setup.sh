# Shared by scripts/test and scripts/run: installs what the builds need (idempotent) and builds presets.
# Sourced, not run.

TV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TV_JOBS=${TV_JOBS:-$(nproc)}

TV_PACKAGES=(
  cmake make g++ clang libclang-rt-14-dev googletest libbenchmark-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-tools
  wine wine32:i386 wine64 libwine-dev fonts-wine xvfb xauth x11-apps imagemagick
  unixodbc unixodbc-dev libodbc2:i386 libsqliteodbc libsqliteodbc:i386 locales
)

tv_log() { printf '== %s\n' "$*"; }

tv_install_packages() {
  local missing=() p
  for p in "${TV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  if [ ${#missing[@]} -eq 0 ]; then
    tv_install_locale "$sudo"
    return 0
  fi
  tv_log "installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  tv_install_locale "$sudo"
}

# A locale with a decimal comma, so the tests of locale-independent number texts run for real.
tv_install_locale() {
  local sudo=$1
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  tv_log "generating the locale de_DE.UTF-8"
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}

# tv_build PRESET: configure (once) and build one preset into build/PRESET.
tv_build() {
  local preset=$1
  tv_log "build $preset"
  cmake --preset "$preset" -S "$TV_ROOT" >"$TV_ROOT/build/$preset.configure.log" 2>&1 || {
    cat "$TV_ROOT/build/$preset.configure.log"; return 1; }
  cmake --build "$TV_ROOT/build/$preset" -j "$TV_JOBS"
}
