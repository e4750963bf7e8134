# Brand-new Debian roots for the checks of tools/check-package and tools/test-in-root, sourced by
# them. A minimal base root of each release is made once with debootstrap and kept, with the
# packages downloaded into roots made from it, in $root_cache (FERLUND_CHECK_CACHE); every
# trial copies the base and throws its copy away. Needs root.

root_mirror=http://deb.debian.org/debian
root_cache=${FERLUND_CHECK_CACHE:-/var/cache/ferlund-check}

# The Debian release named by $1 (12, 13, bookworm, trixie), or by this machine when $1 is empty:
# sets root_suite and root_release (its number).
choose_release() {
  local name=$1
  if [ -z "$name" ]; then
    # shellcheck disable=SC1091
    name=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
  fi
  case $name in
    12|bookworm) root_suite=bookworm root_release=12 ;;
    13|trixie) root_suite=trixie root_release=13 ;;
    *) echo "${0##*/}: not a Debian release this project is checked on: '${name}' (12, 13, bookworm or trixie)" >&2
       return 1 ;;
  esac
}

# Everything mounted at or below a directory, deepest first.
mounts_below() {
  awk -v top="$1" '$5 == top || index($5, top "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# Removes a root only once nothing is mounted in it any more: a bind mount of /dev left in
# place would otherwise be emptied with it. Processes still running in it are killed first.
remove_root() {
  local dir=$1 pid mount
  [ -e "$dir" ] || return 0
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$dir" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  for mount in $(mounts_below "$dir"); do
    umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null
  done
  if [ -n "$(mounts_below "$dir")" ]; then
    echo "${0##*/}: still mounted under $dir, left in place:" >&2
    mounts_below "$dir" >&2
    return 1
  fi
  # The packages it downloaded are kept for the next root of its release.
  if [ -n "${root_suite-}" ] && [ -d "$root_cache/$root_suite-archives" ]; then
    find "$dir/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
      -exec cp -l -n -t "$root_cache/$root_suite-archives/" {} + 2>/dev/null
  fi
  rm -rf --one-file-system "$dir"
}

# Makes the base root of $root_suite when there is none yet (or when $1 is non-empty: again);
# sets root_base. $2: a file for debootstrap's output.
make_base() {
  local refresh=$1 log=$2
  root_base=$root_cache/$root_suite-minbase
  mkdir -p "$root_cache/$root_suite-archives/partial"
  [ -z "$refresh" ] && [ -f "$root_base/.complete" ] && return 0
  echo "${0##*/}: making the base root ($root_suite, minbase) in $root_base"
  remove_root "$root_base.new" || return 1
  if ! debootstrap --variant=minbase "$root_suite" "$root_base.new" "$root_mirror" >"$log" 2>&1; then
    tail -n 30 "$log"
    remove_root "$root_base.new"
    echo "${0##*/}: debootstrap failed" >&2
    return 1
  fi
  cat >"$root_base.new/etc/apt/sources.list" <<EOF
deb $root_mirror $root_suite main
deb $root_mirror $root_suite-updates main
deb ${root_mirror%/debian}/debian-security $root_suite-security main
EOF
  # A mirror whose index is a little older than a week still serves the packages.
  echo 'Acquire::Check-Valid-Until "false";' >"$root_base.new/etc/apt/apt.conf.d/99ferlund-check"
  # Nothing installed in the root starts a service.
  printf '#!/bin/sh\nexit 101\n' >"$root_base.new/usr/sbin/policy-rc.d"
  chmod 755 "$root_base.new/usr/sbin/policy-rc.d"
  rm -rf "$root_base.new/var/cache/apt/archives"/*.deb
  touch "$root_base.new/.complete"
  remove_root "$root_base" || return 1
  mv "$root_base.new" "$root_base"
}

# A new root at $1, copied from the base, with /proc, /sys, /dev, /dev/shm and the kept package
# cache mounted and the machine's name servers.
new_root() {
  local dir=$1
  cp -a "$root_base" "$dir"
  rm -f "$dir/.complete"
  # A root thrown away after the check needs no fsync after every file.
  echo force-unsafe-io >"$dir/etc/dpkg/dpkg.cfg.d/ferlund-check"
  # The packages downloaded before, linked in (each root has its own copy of the directory, so
  # that two roots at once do not meet on apt's lock); removing the root keeps what it added.
  # Apart for each release: apt-get autoclean in one root would take the other's for outdated.
  find "$root_cache/$root_suite-archives" -maxdepth 1 -name '*.deb' \
    -exec cp -l -n -t "$dir/var/cache/apt/archives/" {} + 2>/dev/null ||
    find "$root_cache/$root_suite-archives" -maxdepth 1 -name '*.deb' -exec cp -n -t "$dir/var/cache/apt/archives/" {} +
  # /dev/shm a tmpfs of the root's own, open to every user as on a machine (the bind mount of
  # /dev leaves the host's mounted on it out); the bind made private first, so that nothing
  # mounted inside it shows in the host's /dev.
  if ! { mount -t proc proc "$dir/proc" && mount -t sysfs sysfs "$dir/sys" && mount --bind /dev "$dir/dev" &&
         mount --make-private "$dir/dev" && mount --bind /dev/pts "$dir/dev/pts" &&
         mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$dir/dev/shm"; }; then
    echo "${0##*/}: cannot mount /proc, /sys and /dev in the new root" >&2
    return 1
  fi
  # The machine's name servers, and its own name, which sudo looks up.
  cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null
  cp /etc/hosts "$dir/etc/hosts" 2>/dev/null
  return 0
}

# Copies the project's working tree, without its builds, to $2 inside root $1, owned by $3.
copy_project() {
  local dir=$1 target=$2 owner=${3:-0}
  mkdir -p "$dir$target"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$dir$target" -xf -
  chown -R "$owner:$owner" "$dir$target"
}
