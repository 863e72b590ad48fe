/*
 * Turns the user's question into a short list of status lines and steps through them on a timer.
 * Both setUserPrompt() and setRunning() end in restart(), which goes back to the first line and
 * starts the timer only while running; advance() then moves one line per tick and stops at the
 * last. The lines are not stored: each reader derives them again from m_prompt through
 * statusSteps(), so m_step and the timer are the whole progress state.
 */
#include "Views/Assistant/TypingIndicatorModel.h"

#include <algorithm>
#include <initializer_list>

#include "Language/LocalizationManager.h"
#include "Platform/AppIdentity.h"
#include "Platform/Text.h"

TypingIndicatorModel::TypingIndicatorModel(QObject* parent)
    : QObject(parent)
{
    // The timer repeats, so restart() and advance() have to stop it themselves.
    m_timer.setInterval(stepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TypingIndicatorModel::advance);
}

QStringList TypingIndicatorModel::statusSteps(const QString& prompt)
{
    // The keywords below are written in lower case without accents, so the question is brought to
    // the same form: "¿Cómo uso" is matched as "como uso".
    QString text = Text::lowercased(Text::foldingDiacritics(prompt));
    // The app's name gets the same folding before it is searched for. Replacing it with "la app"
    // lets "para que sirve" followed by the name match the keyword "para que sirve la app".
    text.replace(Text::lowercased(Text::foldingDiacritics(AppIdentity::name())), QStringLiteral("la app"));
    // The first matching family wins, so the order of the tests is part of the result. Help
    // questions come first: "que es un objetivo" would otherwise fall to the last family through
    // "objetivo".
    if (Text::containsAny(text, { "como uso", "como funciona", "como usar la app", "para que sirve la app", "como creo", "como crear",
            "como registro", "como registrar", "como edito", "como editar", "como cambio", "como cambiar", "como elimino",
            "como eliminar", "que es un movimiento", "movimiento recurrente", "gasto recurrente", "que es un presupuesto",
            "que es un objetivo", "que es una meta", "como funciona un objetivo", "como funciona el presupuesto",
            "que es dinero en mano", "criterio de compromisos", "diferencia entre compromisos", "modo simulacion",
            "apple pay", "atajo", "shortcut", "escanear ticket", "quien te creo", "quien te desarrollo", "quien hizo",
            "quien desarrollo", "quien es tu creador", "creador", "desarrollador", "brisota", "soporte", "contacto",
            "correo", "email", "error", "bug", "falla", "problema", "reportar", "queja", "sugerencia", "idea",
            "privacidad", "datos", "seguridad", "mis datos", "servidor", "nube", "entrenamiento", "politica",
            "terminos" }))
        return { loc("Consultando guía y funciones de ${applicationName}..."), loc("Preparando respuesta de asistencia..."),
            loc("Redactando respuesta...") };
    // Requests to create a goal must be tested before the last family, whose bare "objetivo" and
    // "meta" match them too.
    if (Text::containsAny(text, { "generarme un objetivo", "generar objetivo", "crear objetivo", "creame un objetivo", "crear meta",
            "nueva meta", "creame una meta", "objetivo para comprarlo", "meta para comprarlo", "ahorrar para comprarlo" }))
        return { loc("Diseñando objetivo de ahorro personalizado..."), loc("Calculando meta y aportes mensuales..."),
            loc("Generando tarjeta de propuesta interactiva...") };
    // The second test hands purchase advice on to the next family: "me conviene comprar una pizza"
    // matches "pizza" here but is turned away by "me conviene".
    if (Text::containsAny(text, { "cuando compre", "ultima vez", "cuanto gaste", "cuanto me costo", "historial", "pizza", "uber",
            "didi", "oxxo", "costco", "walmart", "soriana", "starbucks", "movimiento", "transaccion", "compre", "pague" })
        && !Text::containsAny(text, { "mala idea", "buena idea", "me conviene" }))
        return { loc("Buscando movimientos en tu historial..."), loc("Calculando sumas y promedios exactos..."),
            loc("Preparando vista previa de registros..."), loc("Redactando respuesta...") };
    if (Text::containsAny(text, { "mala idea", "buena idea", "me conviene", "puedo comprar", "puedo gastar", "me alcanza", "peligra",
            "riesgo", "que pasa si compro", "viable" }))
        return { loc("Analizando tu liquidez y flujo mensual..."), loc("Verificando deudas y compromisos fijos..."),
            loc("Evaluando el impacto en tus finanzas..."), loc("Redactando veredicto financiero...") };
    if (Text::containsAny(text, { "situacion", "finanzas", "diagnostico", "aconsej", "consejo", "recomiend", "salud financiera",
            "que puedo hacer" }))
        return { loc("Revisando saldos de cuentas y tarjetas..."), loc("Evaluando compromisos fijos y meses sin intereses..."),
            loc("Calculando liquidez neta y margen libre..."), loc("Generando diagnóstico financiero verificado...") };
    if (Text::containsAny(text, { "objetivo", "meta", "brackets", "papas", "presupuesto" }))
        return { loc("Consultando avance de tus objetivos..."), loc("Verificando límites de presupuestos..."),
            loc("Redactando resumen con cifras exactas...") };
    // An empty question matches no keyword and ends here too.
    return { loc("Pensando..."), loc("Organizando ideas..."), loc("Redactando respuesta...") };
}

void TypingIndicatorModel::setUserPrompt(const QString& prompt)
{
    // Setting the same question again must not send a running indicator back to its first line.
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    emit userPromptChanged();
    restart();
}

void TypingIndicatorModel::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
    restart();
}

int TypingIndicatorModel::stepIndex() const
{
    // The clamp matters while userPromptChanged is being emitted: the question is already new but
    // m_step is still old. Step 3 of a four-line list reads as 2 when the new question has three
    // lines.
    return std::min(m_step, std::max<int>(0, int(statusSteps(m_prompt).size()) - 1));
}

QString TypingIndicatorModel::statusText() const
{
    return statusSteps(m_prompt).value(stepIndex());
}

// Stopping the timer first gives the first line a full interval instead of the rest of the
// previous one. The signal goes out even when the step was already 0, because a new question can
// change the text at the same index.
void TypingIndicatorModel::restart()
{
    m_timer.stop();
    m_step = 0;
    emit statusChanged();
    if (m_running && statusSteps(m_prompt).size() >= 2)
        m_timer.start();
}

// With three lines the ticks show index 1 and then 2, and the second tick also stops the timer.
void TypingIndicatorModel::advance()
{
    const int count = int(statusSteps(m_prompt).size());
    if (m_step >= count - 1) {
        m_timer.stop();
        return;
    }
    ++m_step;
    emit statusChanged();
    if (m_step >= count - 1)
        m_timer.stop();
}

#include "moc_TypingIndicatorModel.cpp"
