<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Detector de Desfases">
        <source>Detector de Desfases</source>
        <translation>Discrepancy Detector</translation>
    </message>
    <message id="Deuda registrada en App">
        <source>Deuda registrada en App</source>
        <translation>Debt recorded in the app</translation>
    </message>
    <message id="Saldo registrado en App">
        <source>Saldo registrado en App</source>
        <translation>Balance recorded in the app</translation>
    </message>
    <message id="Deuda real (según tu banco):">
        <source>Deuda real (según tu banco):</source>
        <translation>Actual debt (per your bank):</translation>
    </message>
    <message id="Saldo real (según tu cartera o banco):">
        <source>Saldo real (según tu cartera o banco):</source>
        <translation>Actual balance (per your wallet or bank):</translation>
    </message>
    <message id="Deuda en $0">
        <source>Deuda en $0</source>
        <translation>Debt at $0</translation>
    </message>
    <message id="Copiar de la app">
        <source>Copiar de la app</source>
        <translation>Copy from the app</translation>
    </message>
    <message id="¡Cuenta Cuadrada!">
        <source>¡Cuenta Cuadrada!</source>
        <translation>Account Balanced!</translation>
    </message>
    <message id="El saldo de la app coincide exactamente con la realidad. No existe ningún desfase.">
        <source>El saldo de la app coincide exactamente con la realidad. No existe ningún desfase.</source>
        <translation>The app's balance matches reality exactly. There is no discrepancy.</translation>
    </message>
    <message id="Desfase Detectado">
        <source>Desfase Detectado</source>
        <translation>Discrepancy Detected</translation>
    </message>
    <message id="Debes %@ menos en tu banco de lo que registra la app.">
        <source>Debes %@ menos en tu banco de lo que registra la app.</source>
        <translation>You owe %@ less at your bank than the app records.</translation>
    </message>
    <message id="Debes %@ más en tu banco de lo que registra la app.">
        <source>Debes %@ más en tu banco de lo que registra la app.</source>
        <translation>You owe %@ more at your bank than the app records.</translation>
    </message>
    <message id="Debes %@ menos en tu préstamo respecto a lo registrado.">
        <source>Debes %@ menos en tu préstamo respecto a lo registrado.</source>
        <translation>You owe %@ less on your loan than recorded.</translation>
    </message>
    <message id="Debes %@ más en tu préstamo de lo registrado.">
        <source>Debes %@ más en tu préstamo de lo registrado.</source>
        <translation>You owe %@ more on your loan than recorded.</translation>
    </message>
    <message id="Tienes %@ menos en la realidad respecto al saldo de la app.">
        <source>Tienes %@ menos en la realidad respecto al saldo de la app.</source>
        <translation>You actually have %@ less than the app's balance.</translation>
    </message>
    <message id="Tienes %@ más en la realidad respecto al saldo de la app.">
        <source>Tienes %@ más en la realidad respecto al saldo de la app.</source>
        <translation>You actually have %@ more than the app's balance.</translation>
    </message>
    <message id="Ajuste Directo de Saldo">
        <source>Ajuste Directo de Saldo</source>
        <translation>Direct Balance Adjustment</translation>
    </message>
    <message id="Si no hay movimientos pendientes que expliquen el desfase, la app creará un movimiento de ajuste de saldo en %@ para igualar tus %@. Podrás consultarlo en tu historial y eliminarlo en cualquier momento si fue un error.">
        <source>Si no hay movimientos pendientes que expliquen el desfase, la app creará un movimiento de ajuste de saldo en %@ para igualar tus %@. Podrás consultarlo en tu historial y eliminarlo en cualquier momento si fue un error.</source>
        <translation>If no pending movements explain the discrepancy, the app will create a balance adjustment of %@ to match your %@. You can find it in your history and delete it at any time if it was a mistake.</translation>
    </message>
    <message id="Ajustar saldo automáticamente">
        <source>Ajustar saldo automáticamente</source>
        <translation>Adjust balance automatically</translation>
    </message>
    <message id="Diagnóstico en Base de Datos">
        <source>Diagnóstico en Base de Datos</source>
        <translation>Database Diagnosis</translation>
    </message>
    <message id="¡Coincidencia exacta encontrada!">
        <source>¡Coincidencia exacta encontrada!</source>
        <translation>Exact match found!</translation>
    </message>
    <message id="Combinación encontrada que cuadra:">
        <source>Combinación encontrada que cuadra:</source>
        <translation>Matching combination found:</translation>
    </message>
    <message id="Estos movimientos sin confirmar cuadran con tu desfase. Confírmalos para sincronizar tu cuenta con movimientos reales.">
        <source>Estos movimientos sin confirmar cuadran con tu desfase. Confírmalos para sincronizar tu cuenta con movimientos reales.</source>
        <translation>These unconfirmed movements match your discrepancy. Confirm them to bring your account in line with real movements.</translation>
    </message>
    <message id="Confirmar seleccionados (%@)">
        <source>Confirmar seleccionados (%@)</source>
        <translation>Confirm selected (%@)</translation>
    </message>
    <message id="Otros movimientos sin confirmar (%d)">
        <source>Otros movimientos sin confirmar (%d)</source>
        <translation>Other unconfirmed movements (%d)</translation>
    </message>
    <message id="Revisa si alguna de estas compras o cobros ya se reflejó en tu banco:">
        <source>Revisa si alguna de estas compras o cobros ya se reflejó en tu banco:</source>
        <translation>Check whether any of these purchases or charges already shows at your bank:</translation>
    </message>
    <message id="¡Movimientos confirmados exitosamente!">
        <source>¡Movimientos confirmados exitosamente!</source>
        <translation>Movements confirmed successfully!</translation>
    </message>
    <message id="¡Movimiento de ajuste registrado exitosamente!">
        <source>¡Movimiento de ajuste registrado exitosamente!</source>
        <translation>Adjustment movement recorded successfully!</translation>
    </message>
    <message id="¡Movimientos confirmados y ajuste registrado exitosamente!">
        <source>¡Movimientos confirmados y ajuste registrado exitosamente!</source>
        <translation>Movements confirmed and adjustment recorded successfully!</translation>
    </message>
    <message id="¡Movimientos confirmados! No quedó diferencia por ajustar.">
        <source>¡Movimientos confirmados! No quedó diferencia por ajustar.</source>
        <translation>Movements confirmed! No difference was left to adjust.</translation>
    </message>
    <message id="No había diferencia por ajustar.">
        <source>No había diferencia por ajustar.</source>
        <translation>There was no difference to adjust.</translation>
    </message>
    <message id="¿Eliminar movimientos?">
        <source>¿Eliminar movimientos?</source>
        <translation>Delete movements?</translation>
    </message>
    <message id="No se pudo guardar">
        <source>No se pudo guardar</source>
        <translation>Could not save</translation>
    </message>
    <message id="Ajuste de saldo">
        <source>Ajuste de saldo</source>
        <translation>Balance adjustment</translation>
    </message>
    <message id="Un movimiento elegido ya no existe: no se confirmó ninguno. Revisa la selección.">
        <source>Un movimiento elegido ya no existe: no se confirmó ninguno. Revisa la selección.</source>
        <translation>A chosen movement no longer exists: none was confirmed. Check the selection.</translation>
    </message>
    <message id="{count, plural, one {Confirmar # movimiento (%@)} other {Confirmar # movimientos (%@)}}">
        <source>{count, plural, one {Confirmar # movimiento (%@)} other {Confirmar # movimientos (%@)}}</source>
        <translation>{count, plural, one {Confirm # transaction (%@)} other {Confirm # transactions (%@)}}</translation>
    </message>
    <message id="{count, plural, one {Se eliminará # movimiento registrado en la app que tu banco no muestra. ¿Continuar?} other {Se eliminarán # movimientos registrados en la app que tu banco no muestra. ¿Continuar?}}">
        <source>{count, plural, one {Se eliminará # movimiento registrado en la app que tu banco no muestra. ¿Continuar?} other {Se eliminarán # movimientos registrados en la app que tu banco no muestra. ¿Continuar?}}</source>
        <translation>{count, plural, one {# transaction recorded in the app that your bank does not show will be deleted. Continue?} other {# transactions recorded in the app that your bank does not show will be deleted. Continue?}}</translation>
    </message>
</context>
</TS>
