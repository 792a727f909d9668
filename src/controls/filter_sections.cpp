/*
 * Builds the pieces the filter windows share: a bold heading with fixed margins, a check-box grid
 * whose fully ticked state reads as "all", and the option list for the file-type grid.
 */
#include "controls/filter_sections.h"

#include "foundation/file_types.h"
#include "foundation/qt/qt_strings.h"

QLabel* CreateFilterHeading(const std::string& text, QWidget* parent, int32_t spaceAbove) {
  auto* label = new QLabel(ToQString(text), parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  label->setWordWrap(true);
  label->setContentsMargins(10, spaceAbove, 10, 5);
  return label;
}

TOptionsPanel* CreateFilterCheckGrid(QWidget* parent, int32_t columns, const TOptionsPanelOptions& options,
                                     const std::string& activateAll, const std::string& deactivateAll) {
  auto* panel = new TOptionsPanel(parent);
  panel->SetColumns(columns);
  panel->UseValueStrAll = true;
  panel->SetShowPopUpMenuSelectAll(true);
  panel->SetPopupMenuCaptions(activateAll, deactivateAll);
  panel->SetOptions(options);
  return panel;
}

TOptionsPanelOptions FileTypeGridOptions(const TFileTypeGridTexts& texts, const std::string& checked) {
  struct TBox {
    int32_t Type;
    const std::string* Text;
  };
  const TBox boxes[] = {
      {ftAudio, &texts.AudioFiles}, {ftText, &texts.TextFiles},           {ftArchive, &texts.Archives},
      {ftVideo, &texts.Videos},     {ftDocument, &texts.Documents},       {ftExecutable, &texts.Executables},
      {ftImage, &texts.Images},     {ftSpreadsheet, &texts.Spreadsheets}, {ftSourceCode, &texts.SourceCodes},
      {ftFont, &texts.Fonts},       {ftWebsite, &texts.Websites},         {ftPlaylist, &texts.Playlists},
      {ftOther, &texts.Others}};
  std::string values;
  // The file-type ids are joined with commas in box order to form the option values.
  for (const TBox& box : boxes) values += (values.empty() ? "" : ",") + FileTypeToStringID(box.Type);
  TOptionsPanelOptions options = OptionsFromCSVStrings(checked, values, values, true);
  // Captions are assigned by position after parsing, so they follow the order of boxes, and commas
  // or semicolons in a caption are never split.
  for (size_t i = 0; i < options.size(); ++i) options[i].Caption = *boxes[i].Text;
  return options;
}
