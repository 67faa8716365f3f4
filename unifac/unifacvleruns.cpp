/*
 * Runs the binary p-x-y and T-x-y calculations for the UNIFAC window from the first two rows of
 * its sheet. Each run checks the rows, gathers each component's constants from the property
 * database or a constants dialog, and converts them through EosState. It then builds a UnifacModel
 * over just those two components, traces the curve, writes it to the points file and the report
 * lines, and shows the report. Stops the window must answer, a bad temperature or row, are
 * returned; every other failure shows its message here and returns Refused. The first component's
 * name from the last reported run is kept for the diagram plots.
 */
#include "unifac/unifacvleruns.h"

#include "activity/binarycomponents.h"
#include "activity/bubbletemperature.h"
#include "activity/vlerun.h"
#include "activity/vlewindowconfig.h"
#include "core/eosstate.h"
#include "core/vapourpressure.h"
#include "pure/componentdatabase.h"
#include "services/linkrefusal.h"
#include "services/numbers.h"
#include "services/resultformat.h"
#include "services/ui.h"
#include "services/units.h"
#include "unifac/calculatorrules.h"
#include "unifac/unifacmodel.h"

#include <array>
#include <optional>

namespace calvex::unifac {
namespace {

using activity::invalidEntry;
using services::singleText;
using services::ui;
using Stop = UnifacRunOutcome::Stop;
using Components = std::array<core::ComponentConstants, 2>; // Pc in bar

// Report rows from 18 on hold the curve, three per point: point 2 fills rows 24, 25 and 26 with
// pressure, x1 and y1.
constexpr int firstPointRow = 18;

std::string& keptFirstComponentName()
{
    // A function-local static, so the name outlives every window. It is empty until a run reports.
    static std::string name;
    return name;
}

UnifacRunOutcome refuse(const std::string& message)
{
    // Callers return this outcome straight away, so the window adds no second message.
    ui().message(message);
    return {Stop::Refused};
}

// Both components come from rows 0 and 1, so both must be in use and differ. The rows are
// checked before anything is read, so a row left on "<< empty >>" never reaches the curve.
std::optional<UnifacRunOutcome> checkRows(const UnifacSheet& sheet)
{
    for (int row = 0; row < 2; ++row)
        if (sheet.rows[row].component == 0)
            return UnifacRunOutcome{Stop::Component, row};
    if (const int row = repeatedRow(sheet); row >= 0)
        return UnifacRunOutcome{Stop::Component, row};
    return std::nullopt;
}

// The first row of properties.mdb whose name matches once the blanks are removed; otherwise
// the component's constants dialog, shown modally. False after "error in loading data" when
// the database cannot be read.
bool gatherComponent(pure::PureWindowServices& services, const std::string& listText, int index,
                     core::ComponentConstants& c)
{
    // Starts from default constants, so nothing from an earlier component is left behind.
    c = {};
    c.compoundname = listText;
    const pure::ComponentLookup lookup = pure::ComponentDatabase().FindComponentByName(listText, c);
    if (!lookup.ok()) {
        services::showRefusedLink(lookup.refusedLink);
        ui().message("error in loading data");
        return false;
    }
    if (lookup.found)
        return true;
    services::ModalDialog* dialog = services.dialog(activity::constantsDialogName(index));
    // With no dialog registered for this index, only the name is set, and askMissingConstants is
    // left to ask for the rest.
    if (!dialog)
        return true;
    ui().showModal(*dialog);
    // A box that cannot be read as a number gives 0.
    const auto number = [&](int box) { return services::toSingle(services::val(dialog->fieldText(box))).value_or(0.0f); };
    c.compoundname = dialog->fieldText(0);
    c.Tc = number(1);
    c.Pc = number(2);
    c.omega = number(3);
    c.Tb = number(4);
    // eq 0 makes the p-x-y run apply the two-point check to typed constants.
    c.eq = 0;
    return true;
}

// Rows, constants, prompts and the name check, as both runs take them.
std::optional<UnifacRunOutcome> gatherComponents(const UnifacRunForm& form, pure::PureWindowServices& services,
                                                 const UnifacComponentList& list, const activity::OmegaRule& omega,
                                                 Components& components)
{
    if (const auto stop = checkRows(form.sheet))
        return stop;
    // Each row's list index is looked up in list, so index k gives component number k.
    for (int i = 0; i < 2; ++i)
        if (!gatherComponent(services, list.ComponentNameAt(form.sheet.rows[i].component), i, components[i]))
            return UnifacRunOutcome{Stop::Refused};
    for (core::ComponentConstants& c : components)
        if (!activity::askMissingConstants(c, omega))
            return UnifacRunOutcome{Stop::Refused};
    // The names are compared after the dialogs, because a typed name can make two different list
    // rows share a name.
    if (components[0].compoundname == components[1].compoundname)
        return refuse("Two Components can't have same name so exiting ");
    return std::nullopt;
}

// The two-point law needs Tb below Tc and Pc above one atmosphere: otherwise it divides by
// zero or runs backwards.
bool twoPointLawUsable(const core::ComponentConstants& c_PcInPa)
{
    return c_PcInPa.Tb < c_PcInPa.Tc && c_PcInPa.Pc > activity::atmosphere_Pa;
}

std::optional<core::ComponentConstants> inPascal(const core::ComponentConstants& c)
{
    // Returns the constants as EosState loaded them, the form that twoPointLawUsable checks; a
    // failed load gives no value.
    core::EosState state(core::EosHost::fMain);
    if (!state.loadComponent(c))
        return std::nullopt;
    return state.component;
}

// The rows for the sheet the model works on: the window's two rows, nothing else in use.
UnifacSheet modelSheet(const UnifacSheet& sheet)
{
    // Every other row keeps UnifacSheet's default, so the model sees no fraction text, no
    // temperature and no third component.
    UnifacSheet rows;
    rows.rows[0].component = sheet.rows[0].component;
    rows.rows[1].component = sheet.rows[1].component;
    return rows;
}

UnifacRunOutcome report(services::ResultLines& result, int kind, const Components& components,
                        const std::function<void()>& beforeShowing)
{
    // Kept before the report is shown, so the plot routines still find it after beforeShowing
    // closes the window.
    keptFirstComponentName() = components[0].compoundname;
    services::ShowResultReport(activity::reportCount, result, activity::templateName, kind, beforeShowing);
    return {Stop::Reported};
}

} // namespace

const std::string& lastFirstComponentName() { return keptFirstComponentName(); }

UnifacRunOutcome calpxyunifac(const UnifacRunForm& form, pure::PureWindowServices& services,
                              const std::function<void()>& beforeShowing, const UnifacComponentList& list)
{
    // The temperature is checked first, so a bad entry stops the run before any database read or
    // dialog.
    const double typed = services::val(form.sheet.temperature);
    const double T = temperatureInKelvin(typed, form.sheet.unitIndex);
    if (!temperatureUsable(T))
        return {Stop::Temperature};
    Components components;
    if (const auto stop = gatherComponents(form, services, list, {false, "Acentric"}, components))
        return *stop;
    const std::optional<float> T_K = services::toSingle(T);
    if (!T_K)
        return refuse(invalidEntry);

    services::ResultLines result(activity::reportCount + 1);
    result[1] = "P-x-y(Unifac Method)";
    result[2] = "Temperature";
    // The report shows the temperature as typed, in the user's unit, while the calculation uses
    // kelvin.
    result[3] = singleText(services::toSingle(typed).value_or(0.0f));
    result[4] = form.temperatureUnit;
    result[5] = "   ";
    result[6] = "      ";
    result[7] = "       ";
    activity::writeComponentRows(result, components);
    result[17] = "Pressure(kpa)";

    std::array<float, 2> Psat{};
    for (int i = 0; i < 2; ++i) {
        const std::optional<core::ComponentConstants> c = inPascal(components[i]);
        // Only constants with eq 0 or 2 go through the two-point check, and eq 0 comes from the
        // constants dialog.
        const bool lawUsed = c && (c->eq == 0 || c->eq == 2);
        if (!c || (lawUsed && !twoPointLawUsable(*c)))
            return refuse(invalidEntry);
        core::EosState state(core::EosHost::fMain);
        state.component = *c;
        state.T = *T_K;
        // Psat of each pure component at T, which pxyCurve combines with the model.
        const std::optional<float> pressure = core::PsatCorrelation(state);
        if (!pressure)
            return refuse(invalidEntry);
        Psat[i] = *pressure;
    }
    UnifacSheet sheet = modelSheet(form.sheet);
    const UnifacModel model(sheet, list);
    std::vector<services::PxyPoint> points;
    if (!activity::pxyCurve(model, Psat, *T_K, activity::pxyGrid(activity::PxyGrid::FromSecond), points))
        return refuse(invalidEntry);
    // For each point, the pressure is rounded to 3 places, y1 to 6, and x1 is written as a single.
    for (std::size_t k = 0; k < points.size(); ++k) {
        result[firstPointRow + 3 * k] = services::roundedText(points[k].P_kPa, 3);
        result[firstPointRow + 3 * k + 1] = singleText(points[k].x1);
        result[firstPointRow + 3 * k + 2] = services::roundedText(points[k].y1, 6);
    }
    // A points file that cannot be written refuses the run before any report shows.
    if (!services::writePxyPointsFile(points))
        return refuse("points1.dat cannot be written");
    return report(result, pxyResultKind, components, beforeShowing);
}

UnifacRunOutcome caltxyunifac(const UnifacRunForm& form, pure::PureWindowServices& services,
                              const std::function<void()>& beforeShowing, const UnifacComponentList& list)
{
    Components components;
    if (const auto stop = gatherComponents(form, services, list, {false, "acentric"}, components))
        return *stop;
    // No temperature is read here; the hidden temperature box plays no part in T-x-y.
    const std::optional<float> typed = services::toSingle(services::val(form.pressureText));
    if (!typed)
        return refuse(invalidEntry);
    // Zero and negative pressures are refused. The typed value, in its own unit, goes to the
    // report.
    if (*typed <= 0)
        return refuse("pressure cannot be zero");

    services::ResultLines result(activity::reportCount + 1);
    result[1] = "T-x-y(UNIFAC Method)";
    result[2] = "Pressure";
    result[3] = singleText(*typed);
    result[4] = form.pressureUnit;
    activity::writeComponentRows(result, components);
    result[17] = "Temperature(kelvin)";

    float P = *typed;
    // P is converted in place, and the run continues only when the result is positive.
    if (!(services::ToPascal(P, form.pressureUnit) > 0))
        return refuse(invalidEntry);
    activity::BinaryConstants law;
    for (int i = 0; i < 2; ++i) {
        const std::optional<core::ComponentConstants> c = inPascal(components[i]);
        // Every T-x-y component needs the two-point law whatever its eq, since the curve is built
        // from Tb, Tc and Pc alone.
        if (!c || !twoPointLawUsable(*c))
            return refuse(invalidEntry);
        law[i] = {c->Tb, c->Tc, c->Pc};
    }
    UnifacSheet sheet = modelSheet(form.sheet);
    const UnifacModel model(sheet, list);
    std::vector<services::TxyPoint> points;
    if (!activity::txyCurve(model, law, P, points))
        return refuse(invalidEntry);
    activity::writeCurveRows(result, points);
    if (!services::writeTxyPointsFile(points))
        return refuse("points1.dat cannot be written");
    return report(result, txyResultKind, components, beforeShowing);
}

} // namespace calvex::unifac
