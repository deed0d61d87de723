import QtQuick 2.3
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// Every control of the library in one window, each named for the suite.
Rectangle {
    id: root
    width: 420
    height: 320
    color: "#f4f6f8"

    Velloro.Button {
        id: pictureButton
        objectName: "pictureButton"
        x: 10; y: 10
        width: 32; height: 32
        image_base: "qrc:/windows/MainWindow/call"
        useActive: true
        showActiveIndicator: true
    }
    Velloro.Button {
        objectName: "bareButton"
        x: 50; y: 10
        width: 32; height: 32
        image_base: "qrc:/controlscenes/missing"
    }
    Velloro.Button {
        objectName: "fallbackButton"
        x: 90; y: 10
        width: 32; height: 32
        useActive: true
        image_base: "qrc:/controlscenes/only_active"
    }
    Velloro.TextButton {
        objectName: "textButton"
        x: 130; y: 10
        text: "Join"
    }
    Velloro.TextFieldClearButton {
        objectName: "clearButton"
        x: 200; y: 20
    }
    Velloro.Checkbox {
        objectName: "checkbox"
        x: 220; y: 14
        label: "Remember me"
    }
    Velloro.Badge {
        objectName: "badge"
        x: 340; y: 14
        badgeText: "3"
    }
    Velloro.Badge {
        objectName: "borderedBadge"
        x: 360; y: 14
        hasBorder: true
        badgeText: "7"
    }
    Velloro.Badge {
        objectName: "imageBadge"
        x: 380; y: 12
        drawFromImage: true
        badgeText: "9"
    }

    Velloro.TextField {
        objectName: "textField"
        x: 10; y: 52
        width: 150
        text: "editable text"
        actionsHandler: actionsHandlerStub
    }
    Velloro.TextArea {
        objectName: "textArea"
        x: 170; y: 52
        width: 150; height: 40
        text: "area text"
        actionsHandler: actionsHandlerStub
    }
    Velloro.TextLabel {
        objectName: "textLabel"
        x: 330; y: 56
        text: "A label"
    }
    Velloro.BackgroundTextEdit {
        objectName: "backgroundTextEdit"
        x: 10; y: 100
        width: 200; height: 40
        emptyText: "What are you doing?"
        maxMessageLength: 5
    }
    Velloro.TextFieldMenu {
        objectName: "textFieldMenu"
    }
    Velloro.ContextMenu {
        objectName: "contextMenu"
        menuModel: testMenuModel
    }

    Velloro.CommunicationButtons {
        objectName: "commButtons"
        x: 10; y: 150
        model: testActions
    }
    Velloro.VolumeSlider {
        objectName: "volumeSlider"
        x: 230; y: 160
        volumeHelper: testVolume
    }
    Rectangle {
        x: 330; y: 150
        width: 30; height: 30
        Velloro.ActiveIndicator {
            objectName: "activeIndicator"
            visible: true
        }
    }

    ListView {
        id: list
        objectName: "list"
        x: 10; y: 200
        width: 150; height: 100
        clip: true
        model: 200
        delegate: Text { height: 10; text: "Row " + index }
    }
    Velloro.ScrollBar {
        objectName: "scrollBar"
        anchors.left: list.right
        y: 200
        height: 100
        flickableArea: list
    }
    ListView {
        id: shortList
        objectName: "shortList"
        x: 180; y: 200
        width: 60; height: 100
        model: 3
        delegate: Text { height: 10; text: "Item " + index }
    }
    Velloro.ScrollBar {
        objectName: "shortScrollBar"
        anchors.left: shortList.right
        y: 200
        height: 100
        flickableArea: shortList
    }
    Flickable {
        id: wide
        objectName: "wide"
        x: 260; y: 200
        width: 150; height: 80
        clip: true
        contentWidth: 600
        contentHeight: 80
        Rectangle { width: 600; height: 80; color: "#cde" }
    }
    Velloro.HScrollBar {
        objectName: "hScrollBar"
        x: 260
        anchors.top: wide.bottom
        width: 150
        flickableArea: wide
    }
}
