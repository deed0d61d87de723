import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Styles 2.0 as Styles

// The item's description in a read-only field whose text can be selected and copied, but that takes no focus by
// keyboard; takes no space when empty.
Item {
    id: control
    objectName: "settingsSelectableLabel"

    readonly property bool shown: modelData.description.length > 0

    implicitHeight: shown ? field.implicitHeight : 0

    Styles.ControlStyles { id: styles }

    Controls.TextField {
        id: field
        objectName: "settingsSelectableLabelControl"
        width: parent.width
        readOnly: true
        activeFocusOnTab: false
        style: styles.settingsSelectableLabelStyle
        text: modelData.description
    }
}
