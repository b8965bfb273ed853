// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Templates.h"

#include "resources/TemplateAbout.h"
#include "resources/TemplateAdvancedPage.h"
#include "resources/TemplateControlsPreview.h"
#include "resources/TemplateGeneralPage.h"
#include "resources/TemplateMainWindow.h"
#include "resources/TemplateNoCamera.h"
#include "resources/TemplateSceneDownload.h"
#include "resources/TemplateSettings.h"
#include "resources/TemplateShootBar.h"
#include "resources/TemplateThumbStrip.h"
#include "resources/TemplateUpdateProgress.h"
#include "resources/TemplateUpdatePrompt.h"

#include <algorithm>
#include <iterator>

namespace {

// Window templates, searched in listed order by their id field; if two shared an id, only the
// first listed would ever be found.
const WindowTemplate* const kWindowTemplates[] = {
    &kControlsPreviewTemplate, &kShootBarTemplate,       &kNoCameraTemplate,
    &kMainWindowTemplate,      &kAboutTemplate,          &kSceneDownloadTemplate,
    &kUpdatePromptTemplate,    &kUpdateProgressTemplate, &kThumbStripTemplate,
    &kSettingsTemplate,        &kGeneralPageTemplate,    &kAdvancedPageTemplate,
};

// Menu templates, searched in the same way as the window table.
const MenuTemplate* const kMenuTemplates[] = {
    &kControlsPreviewMenu,
    &kShootBarModeMenu,
    &kSceneMenu,
    &kCaptionMenu,
};

// The return type is the table's element type, a const pointer to the template, so this one helper
// serves both tables.
template <typename Table>
auto FindById(const Table& table, int id) -> std::remove_reference_t<decltype(*std::begin(table))> {
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [id](const auto* entry) { return entry->id == id; });
    // An id that is in no entry gives nullptr, which callers must check before use.
    return it == std::end(table) ? nullptr : *it;
}

}  // namespace

// Linear search over the twelve window templates.
const WindowTemplate* FindWindowTemplate(int id) {
    return FindById(kWindowTemplates, id);
}

// Linear search over the four menu templates; an unknown id gives nullptr.
const MenuTemplate* FindMenuTemplate(int id) {
    return FindById(kMenuTemplates, id);
}
