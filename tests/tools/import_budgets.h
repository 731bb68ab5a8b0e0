#pragma once

#include "form_budget.h"
#include "tool_runner.h"

#include <QString>

#include <vector>

// The imports that hostile sources are run through, with the budget each
// stops at: one built with a small budget, and the real one but under the
// sanitizers, where it would take minutes to spend its own.
struct ImportWithBudget {
    QString program;
    std::size_t maxForms;
};
inline std::vector<ImportWithBudget> importsWithBudgets()
{
    std::vector<ImportWithBudget> imports{
        {QStringLiteral(LETTRINO_IMPORT_SMALL_BUDGET_EXE), std::size_t{LETTRINO_SMALL_BUDGET}}};
    if (!underAddressSanitizer())
        imports.push_back({QStringLiteral(LETTRINO_IMPORT_EXE), lettrino::import::kMaxSourceForms});
    return imports;
}
