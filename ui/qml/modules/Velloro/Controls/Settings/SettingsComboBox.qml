import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import QtQuick.Dialogs 1.3 as Dialogs
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// A drop-down over the item's values with its value as the current entry (none when the value is not among the
// values). Choosing an entry writes its text to the item; the item's answer selects again. The item may ask for
// a file dialog, whose choice goes back to the item.
FocusScope {
    id: control
    objectName: "settingsComboBox"

    readonly property int settingsTextId: modelData.textId
    readonly property alias currentText: combo.currentText
    readonly property alias currentIndex: combo.currentIndex
    readonly property alias count: combo.count

    implicitHeight: (label.visible ? label.implicitHeight + 4 : 0) + combo.implicitHeight
    enabled: modelData.enabled
    opacity: enabled ? 1.0 : 0.5

    function select() {
        combo.currentIndex = combo.model ? combo.model.indexOf(modelData.value) : -1
    }

    Styles.ControlStyles { id: styles }

    Velloro.TextLabel {
        id: label
        objectName: "settingsComboBoxLabel"
        width: parent.width
        visible: text.length > 0
        wrapMode: Text.WordWrap
        font.pixelSize: 10
        color: dornStyle.settingsFeatureText
        text: modelData.description
    }

    Controls.ComboBox {
        id: combo
        objectName: "settingsComboBoxControl"
        y: label.visible ? label.implicitHeight + 4 : 0
        width: parent.width
        focus: true
        style: styles.settingsComboBoxStyle
        model: modelData.values
        currentIndex: model ? model.indexOf(modelData.value) : -1
        // A new model puts the combo box on its first entry: select again once both are in.
        Component.onCompleted: control.select()
        onActivated: {
            var text = model[index]
            if (text !== undefined)
                modelData.value = text
            // The item's answer decides what shows (it may refuse, or stay on the previous entry).
            control.select()
        }
    }
    SettingsWheelGuard {
        anchors.fill: combo
    }

    Loader {
        id: fileDialog
        active: false
        sourceComponent: Dialogs.FileDialog {
            objectName: "settingsFileDialog"
            selectExisting: true
            selectMultiple: false
            selectFolder: false
            onAccepted: modelData.fileSelected(fileUrl)
        }
    }

    Connections {
        target: modelData
        function onValueChanged() { control.select() }
        function onValuesChanged() {
            combo.model = modelData.values
            control.select()
        }
        function onActivated() { combo.forceActiveFocus() }
        function onOpenFileDialog(title, path, nameFilters) {
            fileDialog.active = true
            var dialog = fileDialog.item
            dialog.title = title
            if (path.length > 0)
                dialog.folder = path
            dialog.nameFilters = nameFilters
            dialog.open()
        }
    }
}
