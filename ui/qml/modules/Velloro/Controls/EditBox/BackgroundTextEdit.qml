import QtQuick 2.3
import Velloro 2.0
import Velloro.Styles 2.0
import "../Text"
import "../ContextMenu"

// A plain-text, wrapping text area with a placeholder and an optional length limit.
TextArea {
    id: edit

    property string emptyText: ""
    property color emptyTextColor: dornStyle.inputFieldPlaceholder
    property bool emptyTextItalic: true
    property int emptyTextFontSize: fontSize
    property bool emptyTextUsesActiveFocus: true
    property int fontSize: 12
    property string fontFamily: dornStyle.fontFamily
    property int maxMessageLength: 0
    property alias clipboard: clipboardAdapter
    property alias contextMenu: editMenu

    style: controlStyles.textAreaStyle
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    font.pixelSize: fontSize
    font.family: fontFamily
    menu: null

    // Cuts the text back to maxMessageLength; the cursor stays where it was, one to the left, or at the end.
    function __applyLimit() {
        if (maxMessageLength <= 0 || text.length <= maxMessageLength)
            return
        var position = cursorPosition
        var target = position > maxMessageLength ? maxMessageLength : Math.max(0, position - 1)
        // The cursor (and any selection) first moves into the part that stays, so nothing points past the end.
        cursorPosition = target
        remove(maxMessageLength, text.length)
        cursorPosition = target
    }

    // After the edit that made the text too long has finished.
    onTextChanged: {
        if (maxMessageLength > 0 && text.length > maxMessageLength)
            Qt.callLater(__applyLimit)
    }

    ControlStyles { id: controlStyles }

    QmlClipboardAdapter { id: clipboardAdapter }

    TextFieldMenu {
        id: editMenu
        control: edit
    }

    TextLabel {
        id: placeholder
        objectName: "placeholder"
        x: 4
        y: 4
        width: edit.width - 8
        text: edit.emptyText
        color: edit.emptyTextColor
        font.italic: edit.emptyTextItalic
        font.pixelSize: edit.emptyTextFontSize
        font.family: edit.fontFamily
        wrapMode: Text.WordWrap
        visible: edit.text.length === 0 && (!edit.emptyTextUsesActiveFocus || !edit.activeFocus)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: editMenu.popup()
    }
}
