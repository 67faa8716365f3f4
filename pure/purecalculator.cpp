/*
 * Drives one pure-component calculation window from the form's reading to its result report.
 * calculate hands the reading to runCalculation, which reads temperature and pressure and takes
 * the constants from the database by SNO, or from the data-entry dialogs when the list shows
 * notListed. It asks the user for any unusable constant or state value, writes the inputs into the
 * result slots, converts to kelvin and pascal, and dispatches to the window's report. The config
 * fixed by the window kind decides which inputs, dialogs, prompts and messages apply, and m_state
 * carries the values between these steps.
 */
#include "pure/purecalculator.h"

#include "pure/calculationfault.h"
#include "services/linkrefusal.h"
#include "services/numbers.h"
#include "services/resultformat.h"
#include "services/units.h"

namespace calvex::pure {
namespace {

using services::singleText;
using services::ui;
using services::val;

const std::string invalidInput = "invalid input so quiting";
const std::string notFound = "component not found in the database";

// Maps each window kind to the host the equation-of-state core runs under; a value outside the
// enum falls to the enthalpy host.
core::EosHost hostOf(PureWindowKind kind)
{
    switch (kind) {
    case PureWindowKind::MolarVolume: return core::EosHost::MolarVolumeCalculator;
    case PureWindowKind::SaturationPressure: return core::EosHost::SaturationPressureCalculator;
    case PureWindowKind::SaturationTemperature: return core::EosHost::SaturationTemperatureCalculator;
    case PureWindowKind::Fugacity: return core::EosHost::PureComponentFugacityCalculator;
    case PureWindowKind::Departure: return core::EosHost::DepartureFunctionCalculator;
    case PureWindowKind::Entropy: return core::EosHost::EntropyCalculator;
    case PureWindowKind::Enthalpy: return core::EosHost::EnthalpyCalculator;
    }
    return core::EosHost::EnthalpyCalculator;
}

bool isSaturationWindow(PureWindowKind kind)
{
    return kind == PureWindowKind::SaturationPressure || kind == PureWindowKind::SaturationTemperature;
}

} // namespace

// result starts as resultSize empty slots, which writeInputValues indexes directly, up to slot 6
// for the non-saturation windows.
PureCalculator::PureCalculator(PureWindowKind kind, PureWindowServices& services)
    : m_config(pureWindowConfig(kind)), m_services(services), m_state(hostOf(kind))
{
    m_state.optionno = 1;
    m_state.result.assign(static_cast<std::size_t>(m_config.resultSize), std::string());
}

// Returns false only when a needed dialog is absent. It opens the constants dialog, and the Cp
// dialog when the window asks heat capacity, only for a not-listed component with one of boxes 1-4
// reading as zero. Example: Tc, Pc and Tb filled but the omega box reading zero opens both
// dialogs.
bool PureCalculator::showNotListedDialogs(const std::string& listText)
{
    services::ModalDialog* constants = m_services.dialog(constantsDialogName);
    if (!constants)
        return false;
    // All four boxes are read before the test.
    bool missing = false;
    for (int box = 1; box <= 4; ++box)
        missing = (val(constants->fieldText(box)) == 0) || missing;
    if (listText != notListed || !missing)
        return true;
    ui().showModal(*constants);
    if (m_config.asksHeatCapacity) {
        services::ModalDialog* heatCapacity = m_services.dialog(heatCapacityDialogName);
        if (!heatCapacity)
            return false;
        ui().showModal(*heatCapacity);
    }
    return true;
}

// A fault thrown anywhere in the run, a database error included, ends it with false; the config's
// failure message is shown only when it has one.
bool PureCalculator::calculate(const FormReading& form)
{
    try {
        return runCalculation(form);
    } catch (const CalculationFault&) {
        if (!m_config.commandFailure.empty())
            ui().message(m_config.commandFailure);
        return false;
    }
}

bool PureCalculator::runCalculation(const FormReading& form)
{
    // Saturation windows blank every slot first, so no part of an earlier result reaches this
    // report.
    if (isSaturationWindow(m_config.kind))
        m_state.result.assign(m_state.result.size(), std::string());
    if (m_config.hasTemperature) {
        m_state.T = single(val(form.temperatureText));
        m_Tunit = form.temperatureUnit;
    }
    if (m_config.hasPressure) {
        m_state.p = single(val(form.pressureText));
        m_Punit = form.pressureUnit;
    }
    // For a not-listed component this name is replaced by the constants dialog's name box in
    // readConstants.
    m_state.component.compoundname = form.listText;
    if (form.listText == notListed && !showNotListedDialogs(form.listText))
        throw CalculationFault("a data-entry dialog is missing");
    // Constants are read before the reference prompt and every check, so a missing component or a
    // failing database stops the run before the user is asked anything.
    if (!readConstants(form))
        return false;
    if (m_config.asksReference)
        m_state.Tref = single(val(ui().ask(m_config.referencePrompt)));
    if (!checkConstants())
        return false;
    if (m_config.hasTemperature
        && !checkState(m_state.T, services::holdsNumber(form.temperatureText) ? services::ToKelvin : nullptr,
                       m_config.temperatureMessage, "Enter valid Temperature in kelvin",
                       &m_Tunit, "kelvin"))
        return false;
    if (m_config.asksReference
        && !checkState(m_state.Tref, nullptr, "Reference Temperature cannot be  negative",
                       "Enter valid Temperature in kelvin", nullptr, nullptr))
        return false;
    if (m_config.hasPressure
        && !checkState(m_state.p, services::holdsNumber(form.pressureText) ? services::ToPascal : nullptr,
                       "Pressure cannot be zero or negative",
                       "Enter valid Pressure  in bar", &m_Punit, "bar"))
        return false;
    // Inputs are written before convert, so the report shows them in the form's units, with Pc
    // still in bar.
    writeInputValues();
    convert();
    if (!computeReport())
        return false;
    // Only a run whose report succeeded becomes the snapshot; a failed or abandoned run leaves the
    // previous one.
    m_snapshot = m_state;
    services::ShowResultReport(m_config.count, m_state.result, m_config.templateName, m_config.resultKind);
    return true;
}

bool PureCalculator::readConstants(const FormReading& form)
{
    if (form.listText != notListed) {
        if (!form.sno)
            throw CalculationFault("no component is selected");
        // Only the Cp windows ask for CPVAPA-CPVAPD, so an empty Cp cell cannot fail the other
        // windows.
        const ComponentColumns columns =
            m_config.asksHeatCapacity ? ComponentColumns::HeatCapacity : ComponentColumns::VapourPressure;
        const ComponentLookup lookup = m_services.readComponent(*form.sno, m_state.component, columns);
        if (!lookup.ok()) {
            // The link notice is shown before the fault unwinds the run.
            services::showRefusedLink(lookup.refusedLink);
            throw CalculationFault(*lookup.error);
        }
        if (!lookup.found) {
            // The previous calculation's constants (Pc already in Pa) must not pass for this component's.
            ui().message(notFound);
            return false;
        }
        return true;
    }
    services::ModalDialog* dialog = m_services.dialog(constantsDialogName);
    if (!dialog)
        throw CalculationFault("the constants dialog is missing");
    // Fields 0-4 hold name, Tc, Pc in bar, omega and Tb. eq is set to 0, which is outside the 1-3
    // for which the database reads vapour-pressure constants.
    m_state.component.compoundname = dialog->fieldText(0);
    m_state.component.Tc = single(val(dialog->fieldText(1)));
    m_state.component.Pc = single(val(dialog->fieldText(2)));
    m_state.component.omega = single(val(dialog->fieldText(3)));
    m_state.component.Tb = single(val(dialog->fieldText(4)));
    m_state.component.eq = 0;
    if (m_config.asksHeatCapacity) {
        services::ModalDialog* heatCapacity = m_services.dialog(heatCapacityDialogName);
        if (!heatCapacity)
            throw CalculationFault("the heat-capacity dialog is missing");
        m_state.component.CPVAPA = single(val(heatCapacity->fieldText(0)));
        m_state.component.CPVAPB = single(val(heatCapacity->fieldText(1)));
        m_state.component.CPVAPC = single(val(heatCapacity->fieldText(2)));
        m_state.component.CPVAPD = single(val(heatCapacity->fieldText(3)));
    }
    // The dialog is unloaded only after all of its fields have been read.
    if (m_config.unloadsConstantsDialog)
        m_services.unloadDialog(constantsDialogName);
    return true;
}

bool PureCalculator::checkConstants()
{
    const ConstantCheckRules& rules = m_config.checks;
    // With negativeRepliesNamed off every named message is empty, so a negative reply gets
    // invalidInput; Pc never has a named message.
    const auto named = [&](const char* text) { return rules.negativeRepliesNamed ? std::string(text) : std::string(); };
    auto& c = m_state.component;
    // The && chain stops at the first constant the user fails to supply, so no later constant is
    // prompted.
    return checkConstant(c.Pc, "Please enter the Critical pressure(in bar) it is unavailable", true, {})
        && checkConstant(c.Tc, "Please enter the Critical Temperature(in kelvin) it is unavailable", true,
                         named("Tc cannot be negative so quiting"))
        && checkConstant(c.Tb, "Please enter the Normal Boiling  Temperature(in kelvin) it is unavailable", true,
                         named("Tb cannot be negative so quiting"))
        && checkConstant(c.omega, rules.omegaPrompt, rules.omegaAskedWhenNegative,
                         named("omega cannot be negative so quiting"));
}

bool PureCalculator::checkConstant(float& value, const std::string& prompt, bool askedWhenNegative,
                                   const std::string& negativeMessage)
{
    // With askedWhenNegative a constant passes only when positive; without it any nonzero value
    // passes, so a negative omega goes through.
    if (askedWhenNegative ? value > 0 : value != 0)
        return true;
    const double reply = val(ui().ask(prompt));
    if (reply > 0) {
        value = single(reply);
        return true;
    }
    // A reply that val reads as zero, a NaN, and a negative reply without a named message all get
    // invalidInput.
    ui().message(reply < 0 && !negativeMessage.empty() ? negativeMessage : invalidInput);
    return false;
}

bool PureCalculator::checkState(float& value, UnitConversion toBaseUnit, const std::string& message,
                                const std::string& prompt, std::string* unit, const char* promptUnit)
{
    // The value is checked in kelvin or pascal, as the calculation will see it: -40 celsius is
    // a temperature, and one that overflows in the conversion (which gives 0) is none.
    float converted = value;
    // Tref is given no conversion and no unit, so it must be positive as typed. T and p are
    // converted only when their text holds a number.
    if (toBaseUnit && unit)
        toBaseUnit(converted, *unit);
    if (converted > 0)
        return true;
    ui().message(message);
    // Only a positive reply is taken; any other ends the run with false and no further message.
    const double reply = val(ui().ask(prompt));
    if (!(reply > 0))
        return false;
    value = single(reply);
    // A reply is in the unit its prompt names, whatever the unit list shows.
    if (unit)
        *unit = promptUnit;
    return true;
}

void PureCalculator::writeInputValues()
{
    auto& result = m_state.result;
    switch (m_config.kind) {
    case PureWindowKind::SaturationPressure:
        // The saturation windows report only their one input, with its unit in parentheses.
        result[1] = singleText(m_state.T) + "(" + m_Tunit + ")";
        return;
    case PureWindowKind::SaturationTemperature:
        result[1] = singleText(m_state.p) + "(" + m_Punit + ")";
        return;
    default:
        // The other windows fill slots 1-6: T and p with their units, then the name, Tc, Pc in bar
        // and omega.
        result[1] = singleText(m_state.T) + "  " + m_Tunit;
        result[2] = singleText(m_state.p) + "  " + m_Punit;
        result[3] = m_state.component.compoundname;
        result[4] = singleText(m_state.component.Tc);
        result[5] = singleText(m_state.component.Pc);
        result[6] = singleText(m_state.component.omega);
    }
}

void PureCalculator::convert()
{
    if (m_config.hasTemperature)
        m_state.T = services::ToKelvin(m_state.T, m_Tunit);
    if (m_config.hasPressure)
        m_state.p = services::ToPascal(m_state.p, m_Punit);
    // Pc is scaled on every run because readConstants reloaded it in bar, e.g. 48.7 bar becomes
    // 48.7 × pascalPerBar Pa; converting twice on one load would scale it again.
    m_state.component.Pc = single(static_cast<double>(m_state.component.Pc) * services::pascalPerBar);
}

bool PureCalculator::computeReport()
{
    switch (m_config.kind) {
    case PureWindowKind::MolarVolume: return reportMolarVolume();
    case PureWindowKind::SaturationPressure:
    case PureWindowKind::SaturationTemperature: return reportSaturation();
    case PureWindowKind::Fugacity: return reportFugacity();
    case PureWindowKind::Departure: return reportDeparture();
    case PureWindowKind::Entropy:
    case PureWindowKind::Enthalpy: return reportEnthalpy();
    }
    // Reached only for a kind outside the enum.
    return false;
}

} // namespace calvex::pure
