pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Cofrelo.Components
import Cofrelo.Assistant

// An animated background for assistant surfaces: a turning aurora, five drifting colour
// nodes and four travelling waves in the upper part, fading into the screen colour towards
// the middle. Every position comes from the animator's phase and intensity of the frame.
Item {
    id: root
    objectName: "rainbowWaveBackground"
    property bool isActive: true
    property bool isSpeaking: false
    property bool isProcessing: false
    property real audioLevel: 0
    property bool light: !Styling.darkAppearance
    readonly property alias animator: waveAnimator
    readonly property color baseColor: light ? "white" : "black"
    readonly property var scene: RainbowWaveGeometry.sceneFor(width, height, waveAnimator.phase, waveAnimator.waveIntensity)

    clip: true

    WaveAnimator {
        id: waveAnimator
        isSpeaking: root.isSpeaking
        isProcessing: root.isProcessing
        audioLevel: root.audioLevel
    }
    FrameAnimation {
        running: waveAnimator.wantsFrames
        onTriggered: waveAnimator.frame()
    }
    onIsActiveChanged: isActive ? waveAnimator.start() : waveAnimator.stop()
    Component.onCompleted: {
        if (isActive)
            waveAnimator.start()
    }
    Component.onDestruction: waveAnimator.stop()

    readonly property var auroraLight: ["#2E802EE6", "#2B0085F2", "#2900B2D9", "#260DBF7A", "#29F5941A", "#2BF24C38", "#2EEB268C", "#2E802EE6"]
    readonly property var auroraDark: ["#3D5C14B8", "#380052BF", "#33008CA6", "#2E089461", "#33BF7314", "#38C7401F", "#3DB81473", "#3D5C14B8"]
    readonly property var nodesLight: [["#2E00A6D9", "#0F0073CC"], ["#2EE0268C", "#0FA61499"], ["#33852EE6", "#12591AB2"], ["#2BF2851A", "#0DE6A626"], ["#290DB88C", "#0D0080B2"]]
    readonly property var nodesDark: [["#38008CB2", "#14054099"], ["#38B8146B", "#147A0A80"], ["#406614BF", "#17400D8C"], ["#33BF521A", "#12BF800F"], ["#2E0A8C6B", "#0F00598C"]]
    readonly property var nodeRadii: [[5, 110], [5, 120], [8, 130], [5, 100], [5, 100]]
    readonly property var wavesLight: [["#3300B2E0", "#2B1A73E6", "#268026D9"], ["#2EE62E80", "#29EB662E", "#24F29E1F"], ["#2B731FD9", "#260D66D9", "#2114B87A"], ["#240080CC", "#1F611AB2", "#1A0099B2"]]
    readonly property var wavesDark: [["#3D0099B2", "#331452BF", "#2E6114B2"], ["#38BD1A6B", "#33BF471F", "#29BD8014"], ["#335912AD", "#2B0A47B2", "#260D9461"], ["#260059A6", "#21470D8C", "#1C00738C"]]

    Rectangle {
        anchors.fill: parent
        color: root.baseColor
    }

    Item {
        id: region
        objectName: "effectRegion"
        width: root.width
        height: root.scene.regionHeight
        clip: true

        Shape {
            objectName: "aurora"
            x: root.scene.aurora.x
            y: root.scene.aurora.y
            width: root.scene.aurora.width
            height: root.scene.aurora.height
            rotation: root.scene.aurora.rotation
            scale: 1.3
            opacity: 0.9
            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillGradient: ConicalGradient {
                    centerX: root.scene.aurora.centerX * root.scene.aurora.width
                    centerY: root.scene.aurora.centerY * root.scene.aurora.height
                    angle: 0
                    // Qt's conical gradient turns counter-clockwise: the stops run backwards.
                    GradientStop { position: 1; color: (root.light ? root.auroraLight : root.auroraDark)[0] }
                    GradientStop { position: 6 / 7; color: (root.light ? root.auroraLight : root.auroraDark)[1] }
                    GradientStop { position: 5 / 7; color: (root.light ? root.auroraLight : root.auroraDark)[2] }
                    GradientStop { position: 4 / 7; color: (root.light ? root.auroraLight : root.auroraDark)[3] }
                    GradientStop { position: 3 / 7; color: (root.light ? root.auroraLight : root.auroraDark)[4] }
                    GradientStop { position: 2 / 7; color: (root.light ? root.auroraLight : root.auroraDark)[5] }
                    GradientStop { position: 1 / 7; color: (root.light ? root.auroraLight : root.auroraDark)[6] }
                    GradientStop { position: 0; color: (root.light ? root.auroraLight : root.auroraDark)[7] }
                }
                PathPolyline {
                    path: [Qt.point(0, 0), Qt.point(root.scene.aurora.width, 0),
                           Qt.point(root.scene.aurora.width, root.scene.aurora.height), Qt.point(0, root.scene.aurora.height),
                           Qt.point(0, 0)]
                }
            }
        }

        Repeater {
            model: 5
            delegate: Shape {
                id: node
                required property int index
                objectName: "colorNode" + index
                readonly property var entry: root.scene.nodes[index]
                readonly property var tones: (root.light ? root.nodesLight : root.nodesDark)[index]
                readonly property real side: entry.side
                x: entry.x - side / 2
                y: entry.y - side / 2
                width: side
                height: side
                visible: side > 0
                ShapePath {
                    strokeWidth: -1
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: node.side / 2
                        centerY: node.side / 2
                        centerRadius: root.nodeRadii[node.index][1]
                        focalX: node.side / 2
                        focalY: node.side / 2
                        focalRadius: root.nodeRadii[node.index][0]
                        GradientStop { position: 0; color: node.tones[0] }
                        GradientStop { position: 0.5; color: node.tones[1] }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    PathAngleArc {
                        centerX: node.side / 2
                        centerY: node.side / 2
                        radiusX: node.side / 2
                        radiusY: node.side / 2
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
        }

        Repeater {
            model: 4
            delegate: TravelingWaveShape {
                required property int index
                objectName: "travelingWave" + index
                readonly property var wave: root.scene.waves[index]
                width: region.width
                height: region.height
                phase: wave.phase
                amplitude: wave.amplitude
                frequency: wave.frequency
                baselineYRatio: wave.baselineYRatio
                harmonicOffset: wave.harmonicOffset
                colors: (root.light ? root.wavesLight : root.wavesDark)[index]
                reversed: index % 2 === 1
            }
        }
    }

    Rectangle {
        objectName: "bottomFade"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.16; color: "transparent" }
            GradientStop { position: 0.26; color: Styling.colorWithOpacity(root.baseColor, 0.15) }
            GradientStop { position: 0.36; color: Styling.colorWithOpacity(root.baseColor, 0.40) }
            GradientStop { position: 0.44; color: Styling.colorWithOpacity(root.baseColor, 0.70) }
            GradientStop { position: 0.50; color: Styling.colorWithOpacity(root.baseColor, 0.92) }
            GradientStop { position: 0.55; color: root.baseColor }
            GradientStop { position: 1; color: root.baseColor }
        }
    }
}
