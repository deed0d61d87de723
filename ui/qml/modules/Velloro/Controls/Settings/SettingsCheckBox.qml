import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Styles 2.0 as Styles

// A check box with the item's description.
Item {
    id: control
    objectName: "settingsCheckBox"

    implicitHeight: box.implicitHeight

    Styles.ControlStyles { id: styles }

    Controls.CheckBox {
        id: box
        objectName: "settingsCheckBoxControl"
        width: parent.width
        style: styles.checkBoxStyle
        text: modelData.description
        checked: modelData.on
        onCheckedChanged: {
            if (modelData.on !== checked)
                modelData.on = checked
        }
    }

    Connections {
        target: modelData
        function onOnChanged(on) { box.checked = on }
    }
}
