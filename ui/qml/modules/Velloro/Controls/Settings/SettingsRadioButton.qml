import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Styles 2.0 as Styles

// A radio button with the item's description; inside a radio-button group it joins the group's exclusive group.
Item {
    id: control
    objectName: "settingsRadioButton"

    property var exclusiveGroup: null
    readonly property alias checked: radio.checked

    implicitHeight: radio.implicitHeight
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }

    Controls.RadioButton {
        id: radio
        objectName: "settingsRadioButtonControl"
        width: parent.width
        style: styles.settingsRadioButtonStyle
        exclusiveGroup: control.exclusiveGroup
        text: modelData.description
        checked: modelData.on
        onCheckedChanged: {
            if (modelData.on !== checked)
                modelData.on = checked
        }
    }

    Connections {
        target: modelData
        function onOnChanged(on) { radio.checked = on }
    }
}
