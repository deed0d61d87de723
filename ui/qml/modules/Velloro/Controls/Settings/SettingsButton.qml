import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Styles 2.0 as Styles

// A button with the item's description; a click reaches the item.
FocusScope {
    id: control
    objectName: "settingsButton"

    readonly property int settingsTextId: modelData.textId
    // The look of the button: the primary style unless a file that uses this one says otherwise.
    property bool secondary: false

    implicitHeight: button.implicitHeight
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Controls.Button {
        id: button
        objectName: "settingsButtonControl"
        focus: true
        width: Math.min(parent.width, Math.max(implicitWidth, 80))
        style: control.secondary ? styles.settingsButtonSecondaryStyle : styles.settingsButtonPrimaryStyle
        text: modelData.description
        onClicked: modelData.clicked()
        Keys.onReturnPressed: modelData.clicked()
        Keys.onEnterPressed: modelData.clicked()
    }

    Connections {
        target: modelData
        function onActivated() { button.forceActiveFocus() }
    }
}
