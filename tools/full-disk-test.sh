#!/usr/bin/env bash
# The full-disk test over a small tmpfs of its own (made and removed here; needs root for the
# mount). Without root it reports a skip (77), which CTest counts as skipped.
# Usage: tools/full-disk-test.sh <test_full_disk program> [size, 4m unless told]
set -euo pipefail
program=${1:?usage: full-disk-test.sh <test_full_disk> [size]}
size=${2:-4m}
if [ "$(id -u)" -ne 0 ]; then
    echo "full-disk test: needs root to mount its tmpfs; skipped"
    exit 77
fi
mnt=$(mktemp -d /tmp/velmora-full-disk.XXXXXX)
cleanup() {
    umount "$mnt" 2>/dev/null || true
    rmdir "$mnt"
}
trap cleanup EXIT
mount -t tmpfs -o size="$size",mode=0700 velmora-full-disk "$mnt"
VELMORA_FULL_DISK_DIR="$mnt" "$program"
