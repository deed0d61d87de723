import QtQuick 2.3

// The small bar under an active button.
Rectangle {
    width: 18
    height: 2
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottomMargin: 1
    color: dornStyle.activeIndicator
    visible: false
}
