import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// A ring count: the description on three quarters of the row, a drop-down of "0", "2" ... "20" on the rest. The
// current entry is the one equal to the item's value (none when no entry matches).
FocusScope {
    id: control
    objectName: "settingsNumberOfRingsComboBox"

    readonly property int settingsTextId: modelData.textId
    readonly property var rings: ["0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                  "16", "17", "18", "19", "20"]
    readonly property alias currentText: combo.currentText

    implicitHeight: Math.max(label.implicitHeight, combo.implicitHeight)
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Velloro.TextLabel {
        id: label
        width: parent.width * 0.75
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        wrapMode: Text.WordWrap
        font.pixelSize: 10
        color: dornStyle.settingsFeatureText
        text: modelData.description
    }

    Controls.ComboBox {
        id: combo
        objectName: "settingsNumberOfRingsControl"
        anchors.right: parent.right
        width: parent.width * 0.25
        focus: true
        style: styles.settingsComboBoxStyle
        model: control.rings
        currentIndex: control.rings.indexOf(modelData.value)
        Component.onCompleted: currentIndex = control.rings.indexOf(modelData.value)
        onActivated: {
            modelData.value = control.rings[index]
            currentIndex = control.rings.indexOf(modelData.value)
        }
    }
    SettingsWheelGuard {
        anchors.fill: combo
    }

    Connections {
        target: modelData
        function onValueChanged(value) { combo.currentIndex = control.rings.indexOf(value) }
        function onActivated() { combo.forceActiveFocus() }
    }
}
