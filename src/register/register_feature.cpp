/*
 * Registers the register's four screens with the screen registry. Each gets a factory that builds
 * its widget from the application context, plus a menu entry. Administration, the open-estimate
 * dialog and the copy dialog also get a tool button, while Company Details has none. Two guide
 * pages are added at the end. Each screen is registered under its constant from
 * register_feature.h, and every later call for it uses the same key.
 */
#include "register/register_feature.h"
#include "kit/screen_registry.h"
#include "register/administration.h"
#include "register/company_details.h"
#include "register/copy_estimate.h"
#include "register/estimation_dialog.h"

#include <QStyle>

// Where the register's screens appear.
namespace reg {

void registerFeature(kit::ScreenRegistry& registry)
{
    using P = kit::ScreenRegistry::Placement;
    // Administration is added with the registry's default placement, unlike the two screens below
    // that pass an explicit Placement.
    registry.add(kAdministration,
                 [](base::AppContext& context) { return new Administration(context); });
    registry.addMenuEntry(kAdministration,
                          {QStringLiteral("File"), 10, QStringLiteral("mnuAdminstration"),
                           QStringLiteral("&Adminstration")});
    registry.addToolButton(kAdministration,
                           {80, QStringLiteral("admin"), QStringLiteral("Administration"),
                            QStyle::SP_ComputerIcon, QStringLiteral("Projects"),
                            QStringLiteral("administration")});
    registry.add(
        kOpenEstimate, [](base::AppContext& context) { return new EstimationDialog(context); },
        P::Normal);
    // In Qt menu text "&&" shows a single literal ampersand, while a lone "&" (as in
    // "&Adminstration") marks the mnemonic letter. So this entry reads "Size & Effort Estimation".
    registry.addMenuEntry(kOpenEstimate,
                          {QStringLiteral("File/Estimation"), 10, QStringLiteral("mnuSizeEffort"),
                           QStringLiteral("Size && Effort Estimation")});
    registry.addToolButton(kOpenEstimate,
                           {20, QStringLiteral("open"), QStringLiteral("Open an Estimation"),
                            QStyle::SP_DialogOpenButton, QStringLiteral("Open"),
                            QStringLiteral("open")});
    registry.add(kCopyEstimate,
                 [](base::AppContext& context) { return new CopyEstimate(context); });
    // The copy dialog shares the "File/Estimation" path with the open-estimate entry above; the
    // two differ in their second field (10 and 20).
    registry.addMenuEntry(kCopyEstimate,
                          {QStringLiteral("File/Estimation"), 20, QStringLiteral("mnuCopyEstimate"),
                           QStringLiteral("Copy an Existing Estimate")});
    registry.addToolButton(kCopyEstimate,
                           {10, QStringLiteral("estimation"),
                            QStringLiteral("Copy an Estimate from an Existing Estimate"),
                            QStyle::SP_FileDialogNewFolder, QStringLiteral("Copy"),
                            QStringLiteral("copy")});
    // Company Details is the only screen given P::Fixed, and it has a menu entry under Tools but
    // no tool button.
    registry.add(
        kCompanyDetails, [](base::AppContext& context) { return new CompanyDetails(context); },
        P::Fixed);
    registry.addMenuEntry(kCompanyDetails,
                          {QStringLiteral("Tools"), 10, QStringLiteral("mnuCompanyDetails"),
                           QStringLiteral("Company &Details")});
    // The guide pages are given by file name only; the registry decides where they are looked up.
    registry.addGuidePages({QStringLiteral("projects.html"), QStringLiteral("copy_estimate.html")});
}

} // namespace reg
