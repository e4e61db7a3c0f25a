#pragma once

#include <QString>

#include <optional>

// The codes chosen in the enrolment form's code-table pickers; each stays absent until chosen.
struct ORVMembership {
    std::optional<QString> codeTitle;
    std::optional<QString> codeNation;
    std::optional<QString> codeLang;
    std::optional<QString> codeIndustry;
    std::optional<QString> codeOccupation;
    std::optional<QString> codeProvince;
};
