import QtQuick 2.15

// The presence of a person as a small round sign: the presence picture when the program has one for the state,
// otherwise a dot in the state's colour (hollow while the presence is pending).
Item {
    id: indicator

    property int presenceState: 0
    property bool own: false

    readonly property string icon: qmlHelper ? qmlHelper.getPresenceIcon(presenceState, own) : ""
    readonly property bool hasIcon: icon !== "" && qmlHelper.checkResource(icon)

    implicitWidth: 12
    implicitHeight: 12
    visible: presenceState > 0

    function colorFor(state) {
        if (state === 9 || state === 10 || state === 11 || state === 12)
            return "#3aa655"
        if (state === 4 || state === 5 || state === 7 || state === 8)
            return "#f0a30a"
        if (state === 6 || state >= 13)
            return "#d9433b"
        return "#a3a9b0"
    }

    Image {
        anchors.fill: parent
        visible: indicator.hasIcon
        source: indicator.hasIcon ? indicator.icon : ""
        sourceSize.width: width
        sourceSize.height: height
        smooth: true
    }

    Rectangle {
        anchors.fill: parent
        visible: !indicator.hasIcon
        radius: width / 2
        color: indicator.presenceState === 1 ? "transparent" : indicator.colorFor(indicator.presenceState)
        border.width: indicator.presenceState === 1 ? 2 : 1
        border.color: indicator.presenceState === 1 ? indicator.colorFor(1) : dornStyle.whiteBackground
    }
}
