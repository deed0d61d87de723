import QtQuick 2.3
import QtQuick.Controls 1.4

// A label, a 70-pixel field and an Apply button shown while the field has the focus. Return, Enter or Apply drop
// the focus and hand the text over.
Row {
    id: field
    spacing: 4
    property string label
    property alias text: input.text
    property alias inputActive: input.activeFocus
    property alias applyVisible: applyButton.visible
    signal applied(string text)

    function apply() {
        var value = input.text
        input.focus = false
        field.forceActiveFocus()
        applied(value)
    }
    function clear() { input.text = "" }

    Text { text: field.label; anchors.verticalCenter: parent.verticalCenter }
    TextField {
        id: input
        objectName: "numberInput"
        width: 70
        Keys.onReturnPressed: field.apply()
        Keys.onEnterPressed: field.apply()
    }
    Button {
        id: applyButton
        text: "Apply"
        visible: input.activeFocus
        onClicked: field.apply()
    }
}
