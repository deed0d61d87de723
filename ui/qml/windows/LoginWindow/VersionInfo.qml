import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The sign-in window's bottom line: the version, then "Login" and "Preferences" (once the preferences can be
// opened) and "Help" (when help pages exist), separated by bars.
Item {
    id: line
    height: 16

    Row {
        anchors.centerIn: parent
        spacing: 5

        Velloro.TextLabel {
            objectName: "versionInfo"
            font.pixelSize: 10
            color: dornStyle.loginMediumText
            textFormat: Text.PlainText
            text: rootWindow.versionInfo
        }
        Velloro.TextLabel {
            visible: rootWindow.showPreferencesLink
            font.pixelSize: 10
            color: dornStyle.loginDivider
            text: "|"
        }
        Velloro.TextLabel {
            objectName: "settingsBackButton"
            visible: rootWindow.showPreferencesLink
            font.pixelSize: 10
            font.underline: loginMouse.containsMouse
            color: rootWindow.settingsVisible ? dornStyle.loginHighlightText : dornStyle.loginMediumText
            text: qsTr("Login") + rootWindow.languageChangeProperty
            MouseArea {
                id: loginMouse
                anchors.fill: parent
                anchors.margins: -3
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: rootWindow.hideSettings()
            }
        }
        Velloro.TextLabel {
            visible: rootWindow.showPreferencesLink
            font.pixelSize: 10
            color: dornStyle.loginDivider
            text: "|"
        }
        Velloro.TextLabel {
            objectName: "preferencesLink"
            visible: rootWindow.showPreferencesLink
            font.pixelSize: 10
            font.underline: preferencesMouse.containsMouse
            color: rootWindow.settingsVisible ? dornStyle.loginMediumText : dornStyle.loginHighlightText
            text: qsTr("Preferences") + rootWindow.languageChangeProperty
            MouseArea {
                id: preferencesMouse
                anchors.fill: parent
                anchors.margins: -3
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: rootWindow.triggerPreferencesAction()
            }
        }
        Velloro.TextLabel {
            visible: rootWindow.showHelpLink
            font.pixelSize: 10
            color: dornStyle.loginDivider
            text: "|"
        }
        Velloro.TextLabel {
            objectName: "helpLink"
            visible: rootWindow.showHelpLink
            font.pixelSize: 10
            font.underline: helpMouse.containsMouse
            color: dornStyle.loginHighlightText
            text: qsTr("Help") + rootWindow.languageChangeProperty
            MouseArea {
                id: helpMouse
                anchors.fill: parent
                anchors.margins: -3
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: rootWindow.showHelpClicked()
            }
        }
    }
}
