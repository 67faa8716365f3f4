/*
 * Gathers the critical constants of two components and asks for any that are still missing.
 * gatherComponent takes a listed choice's constants from its database row, or an unlisted choice's
 * constants from that component's constants dialog. askMissingConstants then asks for whatever is
 * still zero. Typed and prompted numbers go through the 32-bit store, so an entry beyond that
 * range reads as 0 and is asked for or refused.
 */
#include "activity/binarycomponents.h"

#include "services/linkrefusal.h"
#include "services/numbers.h"
#include "services/ui.h"

namespace calvex::activity {
namespace {

using services::ui;
using services::val;

// The 32-bit store of a typed or prompted number; a number beyond the range reads as 0, which
// every check below refuses.
float single(double value) { return services::toSingle(value).value_or(0.0f); }

// Leaves the value alone when it is not needed. A positive reply replaces it. A reply of zero or
// below is refused with a message: negativeMessage when the reply is below zero and a message is
// given, otherwise invalidInput. For example, a reply of -3 for Tc shows "Tc cannot be negative so
// quiting", and a reply of 0 shows invalidInput.
bool askConstant(float& value, bool needed, const std::string& prompt, const char* negativeMessage)
{
    if (!needed)
        return true;
    const float reply = single(val(ui().ask(prompt)));
    if (reply > 0) {
        value = reply;
        return true;
    }
    ui().message(reply < 0 && negativeMessage ? negativeMessage : invalidInput);
    return false;
}

} // namespace

// Dialog names count from one: index 0 gives "GetPcTcOmega1" and index 1 gives "GetPcTcOmega2".
std::string constantsDialogName(int index) { return "GetPcTcOmega" + std::to_string(index + 1); }

bool gatherComponent(pure::PureWindowServices& services, const ComponentChoice& choice, int index,
                     pure::ComponentColumns columns, core::ComponentConstants& constants)
{
    // Reset first, so any constant the steps below do not set reads zero and is asked for later by
    // askMissingConstants.
    constants = {};
    if (choice.listed) {
        constants.compoundname = choice.listText;
        // A listed choice without a serial number keeps only its name.
        if (!choice.sno)
            return true;
        core::ComponentConstants row;
        const pure::ComponentLookup lookup = services.readComponent(*choice.sno, row, columns);
        if (!lookup.ok()) {
            services::showRefusedLink(lookup.refusedLink);
            ui().message("error in loading data");
            return false;
        }
        // A lookup that finds no row leaves the name and zeros. A found row keeps the list's text
        // as its name.
        if (lookup.found) {
            row.compoundname = constants.compoundname;
            constants = row;
        }
        return true;
    }
    const services::ModalDialog* dialog = services.dialog(constantsDialogName(index));
    // With no dialog the constants stay empty, and the call still counts as success.
    if (!dialog)
        return true;
    constants.compoundname = dialog->fieldText(0);
    constants.Tc = single(val(dialog->fieldText(1)));
    constants.Pc = single(val(dialog->fieldText(2)));
    constants.omega = single(val(dialog->fieldText(3)));
    constants.Tb = single(val(dialog->fieldText(4)));
    return true;
}

// The && chain asks in the order Pc, Tc, Tb, omega and stops at the first refusal. Pc passes no
// negative message, so a negative pressure shows invalidInput. Omega is asked for when it is zero
// or below if askedWhenNegative is set; otherwise it is asked for only when it is exactly zero, so
// a negative omega is kept.
bool askMissingConstants(core::ComponentConstants& c, const OmegaRule& omega)
{
    const std::string& name = c.compoundname;
    return askConstant(c.Pc, c.Pc <= 0, "Please enter the Critical pressure(in bar) of  " + name + "  it is unavailable",
                       nullptr)
        && askConstant(c.Tc, c.Tc <= 0,
                       "Please enter the Critical Temperature(in kelvin) of  " + name + "  it is unavailable",
                       "Tc cannot be negative so quiting")
        && askConstant(c.Tb, c.Tb <= 0,
                       "Please enter the Normal Boiling  Temperature(in kelvin) of  " + name + " it is unavailable",
                       "Tb cannot be negative so quiting")
        && askConstant(c.omega, omega.askedWhenNegative ? c.omega <= 0 : c.omega == 0,
                       "Please enter the " + omega.word + " factor of  " + name + " it is unavailable",
                       "omega cannot be negative so quiting");
}

} // namespace calvex::activity
