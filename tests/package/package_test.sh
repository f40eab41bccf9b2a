#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it as dpkg would into a
# scratch folder and checks it: its control fields, every file it holds, the
# desktop files as the desktop's own tools read them, lintian's verdict, and
# that the unpacked client loads the web-process extension it carries.
#
#   package_test.sh BUILD_DIR PROJECT_VERSION CHANNEL_ID BINDIR LIBDIR APP_ID
#
# Needs an X display for the last check. Exits 77 (skipped) only when a
# packaging tool is missing; tools/setup installs them all.
set -uo pipefail

build_dir=$1
upstream_version=$2
channel_id=$3
bin_dir=$4
lib_dir=$5
app_id=$6
# The channel in the version, a minus sign spelt "m".
version=$upstream_version+ch${channel_id/-/m}

for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate \
  appstreamcli lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "Skipped: $tool is not installed"
    exit 77
  fi
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Outside the build tree: a client started from inside it would take the
# extension of the build tree instead of the one beside it.
scratch=$(mktemp -d)
client=
cleanup() {
  local status=$?
  if [[ -n $client ]]; then
    kill "$client" 2>/dev/null
    wait "$client" 2>/dev/null
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT

if ! cmake --install "$build_dir" --prefix "$scratch/prefix/usr" \
  >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  fail "cmake --install failed"
fi
if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch/out" \
  >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  fail "cpack could not build the package"
  exit 1
fi
debs=("$scratch"/out/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  fail "expected one package, got: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zerikath ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] ||
  fail "Version: $(field Version), expected $version"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(basename "$deb") == "zerikath_${version}_$(dpkg --print-architecture).deb" ]] ||
  fail "file name: $(basename "$deb")"
mapfile -t depends < <(field Depends | sed 's/, /\n/g')
for wanted in bubblewrap xdg-dbus-proxy "fonts-noto-cjk | fonts-wqy-microhei" \
  'libwebkit2gtk-4.1-0 (>=*' 'libgtk-3-0 (>=*' 'libc6 (>=*'; do
  found=
  for dependency in "${depends[@]}"; do
    # shellcheck disable=SC2053 # the wanted text may be a pattern
    [[ $dependency == $wanted ]] && found=1
  done
  [[ -n $found ]] || fail "Depends lacks '$wanted': $(field Depends)"
done

# Every file, and nothing else.
extension=usr/$lib_dir/zerikath/web-extensions/libzerikath-web-extension.so
expected=(
  "usr/$bin_dir/zerikath"
  "$extension"
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/icons/hicolor/scalable/apps/zerikath.svg
  usr/share/man/man6/zerikath.6.gz
  usr/share/doc/zerikath/changelog.gz
  usr/share/doc/zerikath/copyright
)
icon_sizes=(16 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/zerikath.png")
done
for tree in "$root" "$scratch/prefix"; do
  diff <(printf '%s\n' "${expected[@]}" | sort) \
    <(cd "$tree" && find . ! -type d -printf '%P\n' | sort) ||
    fail "the files in $tree differ from the list above (< expected, > found)"
done

# Programs executable and stripped, everything else plain readable data.
for path in "${expected[@]}"; do
  [[ -e $root/$path ]] || continue
  mode=$(stat -c %a "$root/$path")
  if [[ $path == "usr/$bin_dir/zerikath" ]]; then
    [[ $mode == 755 ]] || fail "$path has mode $mode"
  else
    [[ $mode == 644 ]] || fail "$path has mode $mode"
  fi
done
for path in "usr/$bin_dir/zerikath" "$extension"; do
  [[ $(file -b "$root/$path") == ELF*", stripped" ]] ||
    fail "$path is not a stripped ELF file: $(file -b "$root/$path")"
done
for size in "${icon_sizes[@]}"; do
  icon=usr/share/icons/hicolor/${size}x$size/apps/zerikath.png
  [[ $(file -b "$root/$icon") == "PNG image data, $size x $size,"* ]] ||
    fail "$icon: $(file -b "$root/$icon")"
done

# The desktop files, read by the desktop's own tools and against each other.
entry=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$metainfo" ||
  fail "appstreamcli rejects the metainfo"
# The key $2 of the entry's group $1.
group_value() {
  sed -n "/^\[$1\]/,/^\[/ s/^$2=//p" "$entry"
}
entry_value() { group_value "Desktop Entry" "$1"; }
[[ -x $root/usr/$bin_dir/$(entry_value Exec) ]] ||
  fail "the entry starts '$(entry_value Exec)', which is not in usr/$bin_dir"
# The menu's actions start the same program, each with a profile of its own.
[[ $(entry_value Actions) == "second-account;third-account;" ]] ||
  fail "Actions=$(entry_value Actions)"
for action in second-account:2 third-account:3; do
  exec_line=$(group_value "Desktop Action ${action%%:*}" Exec)
  [[ $exec_line == "$(entry_value Exec) --profile ${action##*:}" ]] ||
    fail "the action ${action%%:*} starts '$exec_line'"
done
[[ $(entry_value Icon) == zerikath ]] || fail "Icon=$(entry_value Icon)"
[[ ";$(entry_value Categories)" == *";Game;"* ]] ||
  fail "Categories=$(entry_value Categories) lacks Game"
[[ $(entry_value StartupWMClass) == Zerikath ]] ||
  fail "StartupWMClass=$(entry_value StartupWMClass)"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$metainfo" || fail "the metainfo does not launch $app_id.desktop"
newest_release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo")
[[ $newest_release == "<release version=\"$upstream_version\"" ]] ||
  fail "the metainfo's newest release is $newest_release, not $upstream_version"
changelog_head=$(zcat "$root/usr/share/doc/zerikath/changelog.gz" | head -n1)
[[ $changelog_head == "zerikath ($version) "* ]] ||
  fail "the changelog starts '$changelog_head'"

# Lintian's errors fail the package; its warnings and notes are shown.
lintian --fail-on error --display-info "$deb" 2>&1 |
  grep -v 'running with root privileges'
[[ ${PIPESTATUS[0]} -eq 0 ]] || fail "lintian reports errors"

# The unpacked client finds its extension beside itself: the engine's web
# process maps it once it starts, before any page has loaded.
if [[ -z ${DISPLAY:-} ]]; then
  fail "no X display to start the client on"
else
  home=$scratch/home
  mkdir -p "$home"
  HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state \
    "$root/usr/$bin_dir/zerikath" >"$scratch/client.log" 2>&1 &
  client=$!
  loaded=
  for _ in $(seq 300); do
    if grep -qsF "$root/$extension" /proc/[0-9]*/maps; then
      loaded=1
      break
    fi
    kill -0 "$client" 2>/dev/null || break
    sleep 0.2
  done
  if [[ -z $loaded ]]; then
    cat "$scratch/client.log"
    fail "no process of the unpacked client loaded $extension"
  fi
fi

echo "$failures failure(s)"
[[ $failures -eq 0 ]]
