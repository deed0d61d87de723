import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The in-call dial pad: the keys sent so far on top, twelve keys below. Keys, typing and pasting send touch tones
// to the session's call; outside a call nothing happens.
Rectangle {
    id: pad

    readonly property var session: rootWindow.session
    readonly property var call: session ? session.call : null
    property string numberPressed: ""

    function notInCall() {
        return !call || call.state === Call.NotInACall
    }
    // `value`: a key's label ("0"-"9", "*", "#") or a tone (0-11; 10 star, 11 hash).
    function sendDTMF(value) {
        if (notInCall())
            return
        var key = String(value)
        if (key === "10")
            key = "*"
        else if (key === "11")
            key = "#"
        numberPressed += key
        call.sendDTMF(key === "*" ? 10 : key === "#" ? 11 : parseInt(key))
    }
    function appendClipboardText() {
        if (notInCall())
            return
        var text = clipboard.getDialpadText()
        if (text === "")
            return
        numberPressed += text
        call.appendDTMFSequence(text)
    }

    width: keys.width + 4
    height: display.height + divider.height + keys.height + 4
    color: dornStyle.whiteBackground
    border.width: 2
    border.color: dornStyle.darkDivider

    QmlClipboardAdapter {
        id: clipboard
    }

    BorderImage {
        id: display
        objectName: "dialpadDisplay"
        x: 2
        y: 2
        width: keys.width
        height: 35
        source: "qrc:/windows/CommunicationsWindow/Dialpad/dialpad_display_bg.png"
        border { left: 10; top: 10; right: 10; bottom: 10 }

        Velloro.TextLabel {
            objectName: "dialpadNumber"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideLeft
            textFormat: Text.PlainText
            font.pixelSize: Math.round(display.height * 0.6)
            color: dornStyle.darkText
            text: pad.numberPressed
        }
    }
    Rectangle {
        id: divider
        anchors.top: display.bottom
        x: 2
        width: keys.width
        height: 1
        color: dornStyle.activeBackground
    }
    Rectangle {
        anchors.fill: keys
        color: dornStyle.mediumDivider
    }
    Grid {
        id: keys
        objectName: "dialpadKeys"
        anchors.top: divider.bottom
        x: 2
        columns: 3
        spacing: 1

        Repeater {
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
            delegate: Velloro.Button {
                objectName: "dialpadKey" + modelData
                width: 52
                height: 35
                color: dornStyle.whiteBackground
                useHoverBackground: true
                hoverColor: dornStyle.dialpadHoverButtonBackground
                activeColor: dornStyle.dialpadActiveButtonBackground
                extension: "svg"
                image_base: "qrc:/windows/CommunicationsWindow/Dialpad/dp"
                            + (modelData === "*" ? "star" : modelData === "#" ? "hash" : modelData)
                onClicked: pad.sendDTMF(modelData)
                onDoubleClicked: pad.sendDTMF(modelData)
                onPressAndHold: pad.sendDTMF(modelData)
            }
        }
    }
}
