/*
 * Builds the fields and module checks that every register shares, so that each register
 * description reuses the same box and caption object names, input kinds and typing limits.
 */
#include "tracking/register_description.h"

namespace tracking {
namespace {

RegisterField sharedField(const char* box, const char* label, const QString& column,
                          const QString& caption, Input input, int typingLimit)
{
    // The designated initialisers set only these members. The rest keep RegisterField's defaults:
    // no tool tip, no choices and no select-all on focus.
    return {.column = column,
            .box = QString::fromLatin1(box),
            .label = QString::fromLatin1(label),
            .caption = caption,
            .input = input,
            .typingLimit = typingLimit};
}

} // namespace

RegisterField moduleField(const QString& column, Choices choices)
{
    RegisterField field =
        sharedField("cmb_mod_name", "lbl_mod_name", column, QStringLiteral("Module Name"),
                    Input::EditableList, kModuleLength);
    // Which list fills the module box (this project's modules or those of every project) is left
    // to the register.
    field.choices = choices;
    return field;
}

QList<EntryCheck> moduleChecks(int field)
{
    return {
        EntryCheck::blank(field, QStringLiteral("Module Name is blank")),
        EntryCheck::tooLong(field, kModuleLength,
                            QStringLiteral("Module Name can not have more than 50 characters"))};
}

RegisterField descriptionTextField(const QString& column, const QString& caption, Input input)
{
    return sharedField("txt_bug_desc", "lbl_bug_desc", column, caption, input, 150);
}

RegisterField reporterField(const QString& column, const QString& caption)
{
    return sharedField("txt_reportedby", "lbl_reportedby", column, caption, Input::Line, 50);
}

RegisterField reportDateField(const QString& column, const QString& caption)
{
    // A limit of 0 means no limit, since a date box takes no typed length.
    return sharedField("dt_repdt", "lbl_repdt", column, caption, Input::Date, 0);
}

} // namespace tracking
