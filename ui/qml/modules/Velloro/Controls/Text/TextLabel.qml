import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls

// The program's label: the theme's font, drawn the platform's way.
Controls.Label {
    font.family: dornStyle.fontFamily
    renderType: Qt.platform.os === "osx" ? Text.QtRendering : Text.NativeRendering
}
