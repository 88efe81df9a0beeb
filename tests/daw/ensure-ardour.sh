#!/usr/bin/env bash
# Installs Debian's Ardour (its headless Lua session tool, ardour7-lua) when this machine lacks it.
# Recommended packages are skipped: the headless tool needs none of them (about 30 MB instead of 150 packages).
set -euo pipefail

command -v ardour7-lua >/dev/null && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing ardour (for ardour7-lua)"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends ardour
command -v ardour7-lua >/dev/null
