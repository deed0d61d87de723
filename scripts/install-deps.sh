#!/usr/bin/env bash
# Installs the Debian packages the client needs to build, run and test.
# Only packages that are missing are installed, so a prepared machine pays nothing.
set -euo pipefail

PACKAGES=(
  cmake g++ make ccache pkg-config
  qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-private-dev
  qtwebengine5-dev qtmultimedia5-dev libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good libqt5svg5-dev
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls
  qml-module-qtquick-layouts qml-module-qtquick-dialogs qml-module-qtquick-privatewidgets
  qml-module-qtgraphicaleffects qml-module-qtmultimedia qml-module-qtwebengine
  qml-module-qtqml-models2 qml-module-qttest qml-module-qt-labs-folderlistmodel
  libqxmpp-dev
  xvfb xauth xdotool libgl1-mesa-dri fonts-liberation
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
