import QtQuick
import Cofrelo.Simulation

// The home screen's card payment simulation, loaded by its URL when the sheet opens.
PaymentSimulationSheet {}
