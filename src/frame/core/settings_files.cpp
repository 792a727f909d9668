// Writing every known setting into one INI document and reading them back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/code_pages.h"
#include "foundation/str_arrays.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "frame/core/settings_obj.h"
#include "text/text_store.h"

namespace {

// Gathers the state of every declared setting and managed control into one TConfigSaver document
// and writes it to a file, and reads such a document back into the same controls and records.
// WriteSettingsFile and LoadSettings walk the same tables in the same order: managed controls,
// custom tabs by index, the code page section, the save section, then the caller's hook. Both
// follow SaveNoDefaultValues and LoadDefaultValueIfNoKey, so a value equal to its default may be
// left out on save and then comes back from the default on load. Splitter values read here are
// only queued, and are applied when the main window is shown.
constexpr const char* kSectionTextFiles = "textfiles";
constexpr const char* kSectionSettings = "settings";

// Why a settings file could not be read: the system's reason, EISDIR for a
// folder, 0 when the file opens (it holds no settings then).
int ReasonNotRead(const std::string& path) {
  // A zero byte is refused before any system call, since the call would see only the part of the
  // path before it.
  if (path.find('\0') != std::string::npos) return EINVAL;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // The file is opened only to learn whether reading is allowed. O_NONBLOCK keeps a FIFO from
  // waiting for a writer. A result of 0 means the file exists and opens, so the failure lay in its
  // content.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

// Only a regular file counts: a folder of that name is no settings file. A
// file saved with every setting at its default may be empty; it is read all
// the same, so that loading it brings the defaults back.
bool LoadDocument(TConfigSaver& document, const std::string& path) {
  std::error_code ec;
  // The system reads a path only up to a zero byte, which would name another file.
  if (path.empty() || path.find('\0') != std::string::npos || !std::filesystem::is_regular_file(path, ec)) return false;
  // When the parser accepts the file, the document holds its settings; when it refuses the file,
  // the raw bytes decide below.
  if (document.LoadFromFile(path)) return true;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Only a file with no bytes, or with exactly the three bytes compared here, still counts as
  // read. The document then has no keys, so with LoadDefaultValueIfNoKey every setting falls back
  // to its default. Any other content the parser refuses fails, and so does a file that cannot be
  // opened.
  return bytes.empty() || bytes == "\xEF\xBB\xBF";
}

// Maps stored alignment text to its number: "right" gives 1, "center" gives 2, and anything else
// gives 0, including "left" or empty text. It is reached only when the stored text is not a whole
// number.
int32_t AlignmentFromText(const std::string& t) {
  if (t == "right") return 1;
  if (t == "center") return 2;
  return 0;
}

// The vertical alignment works the same way: "center" and "bottom" map to their constants, and any
// other text maps to tavTop.
int32_t AlignmentVerticalFromText(const std::string& t) {
  if (t == "center") return tavCenter;
  if (t == "bottom") return tavBottom;
  return tavTop;
}

}  // namespace

// The file is built and written through WriteSettingsFile, and the user is told only when
// showMessage is set. The result is that of the write, whether it is shown or not.
bool TSettingsObj::SaveSettings(TConfigSaveLocation location, const std::string& fileName, bool showMessage) {
  std::string path;
  int reason = 0;
  const bool ok = WriteSettingsFile(location, fileName, path, reason);
  if (showMessage) ShowSaveResult(ok, path, reason);
  return ok;
}

bool TSettingsObj::WriteSettingsFile(TConfigSaveLocation location, const std::string& fileName, std::string& path,
                                     int& errorNumber) {
  TConfigSaver document;
  // When snd is true, entries equal to their defaults are left out of the document.
  const bool snd = SaveNoDefaultValues;

  for (const TSOManagedControlRecord& m : FManagedControls) {
    if (!m.Control) continue;
    switch (m.ManagedType) {
      // Containers write their own sections. Only the file list view gets FSaveWindowSize as its
      // last argument; the others get false.
      case mcSettingsContainer: m.Control->SettingsSave(document, "", snd, false); break;
      case mcFileListView: m.Control->SettingsSave(document, m.IniSection, snd, FSaveWindowSize); break;
      case mcSaveSettingsContainer: m.Control->SettingsSave(document, m.IniSection, snd, false); break;
      case mcCheckBox:
      case mcRadioButton: {
        const int32_t state = m.Control->GetChecked() ? 1 : 0;
        // A checked control is stored as true. Example: with SaveNoDefaultValues on and DefaultInt
        // 1, a checked box writes nothing and an unchecked one writes false.
        if (!snd || state != m.DefaultInt) document.Add(m.IniSection, m.IniKey, state == 1);
        break;
      }
      case mcComboBox:
      case mcTextComboBox: {
        const std::string text = m.Control->GetText();
        if (!snd || text != m.DefaultValue) document.Add(m.IniSection, m.IniKey, text);
        break;
      }
      case mcVirtualListView:
        // List contents are written whatever SaveNoDefaultValues says.
        document.AddStrArray2D(m.IniSection, m.IniKey,
                               m.Control->GetContentAsStrArray(m.SaveItemIDs, m.SaveCheckStates, false));
        break;
      default: break;
    }
  }

  // A tab's index in FTabs is the TabID its controls carry, so each input record goes into the
  // section of its own tab. Records that are not in use or are not inputs are skipped.
  for (int32_t tab = 0; tab < GetCustomTabCount(); ++tab) {
    const std::string& section = FTabs[tab].IniSection;
    for (const TSOControlRecord& r : FControls)
      if (r.InUse && r.TabID == tab && r.IsInput && !(snd && r.Value == r.DefaultValue))
        document.Add(section, r.IniKey, r.Value);
  }

  if (TabCodePage) {
    document.Add(kSectionTextFiles, "codepage", CodePageToStr(CodePage, false));
    document.Add(kSectionTextFiles, "bom", CodePageWriteBOM);
  }

  if (TabSaveSettings) {
    // Under SaveNoDefaultValues, only a value that differs from what the loader assumes is
    // written: autosave and location only when true, windowsize only when false.
    if (!snd || FAutoSaveOnExit) document.Add(kSectionSettings, "autosave", FAutoSaveOnExit);
    if (!snd || FSaveToAppDir) document.Add(kSectionSettings, "location", FSaveToAppDir);
    if (!snd || !FSaveWindowSize) document.Add(kSectionSettings, "windowsize", FSaveWindowSize);
    for (const TSOControlRecord& r : FControls)
      if (r.InUse && r.TabID == kSOTabSaveSettings && r.IsInput && !(snd && r.Value == r.DefaultValue))
        document.Add(kSectionSettings, r.IniKey, r.Value);
  }

  // The hook is called after all built-in entries are in the document, just before it is written.
  if (OnSaveSettings) OnSaveSettings(document);

  path.clear();
  // cslAppDir and cslConfigDir join a folder and the name, and cslFileName takes the name as a
  // full path. Any other location leaves path empty, which fails below.
  switch (location) {
    case cslAppDir: path = ApplicationFolder() + fileName; break;
    case cslConfigDir: path = ConfigFolder() + fileName; break;
    case cslFileName: path = fileName; break;
    default: break;
  }
  bool ok = false;
  // EINVAL covers every refusal made before the disk is touched: an empty name, an unresolved
  // location or a zero byte in the path.
  errorNumber = EINVAL;
  if (!fileName.empty() && !path.empty() && path.find('\0') == std::string::npos) {
    std::error_code ec;
    // Success also needs the path to be a regular file afterwards. A write that leaves a folder,
    // or nothing, at that name counts as failed.
    ok = document.SaveToFile(path) && std::filesystem::is_regular_file(path, ec);
    errorNumber = ok ? 0 : LastFileWriteError();
  }
  // A path holding a zero byte is not shown as it is; the message names fileName instead.
  if (path.find('\0') != std::string::npos) path = fileName;
  return ok;
}

void TSettingsObj::ShowSaveResult(bool ok, const std::string& path, int errorNumber) {
  if (ok)
    UserDialogs().MessageBox(TSOMessageKind::Information, SprText(1), SprText(185));
  else
    UserDialogs().MessageBox(TSOMessageKind::Error, SprText(7), FileFailureText(SprText(158), path, errorNumber));
}

bool TSettingsObj::LoadSettings(const std::string& fileName, bool showMessage) {
  TConfigSaver document;
  // The search stops at the first file that loads: the name as given, then the application folder,
  // then the configuration folder, then both folders again with the settings extension added.
  // Example with extension cfg and name "work": "work", app+"work", config+"work", app+"work.cfg",
  // config+"work.cfg".
  bool read = LoadDocument(document, fileName);
  if (!read && !fileName.empty()) {
    const std::string app = ApplicationFolder();
    const std::string config = ConfigFolder();
    read = LoadDocument(document, app + fileName) || LoadDocument(document, config + fileName);
    if (!read) {
      const std::string withExt = fileName + "." + FProgFileExtSettings;
      read = LoadDocument(document, app + withExt) || LoadDocument(document, config + withExt);
    }
  }

  if (read) {
    const bool defaults = LoadDefaultValueIfNoKey;
    // Containers get true as their last argument only while ProgObjInitialized is false. The
    // save-settings container always gets false.
    const bool scale = !ProgObjInitialized;
    for (const TSOManagedControlRecord& m : FManagedControls) {
      if (!m.Control) continue;
      std::string text;
      int32_t number = 0;
      switch (m.ManagedType) {
        case mcSettingsContainer: m.Control->SettingsLoad(document, "", defaults, scale); break;
        case mcFileListView: m.Control->SettingsLoad(document, m.IniSection, defaults, scale); break;
        case mcSaveSettingsContainer: m.Control->SettingsLoad(document, m.IniSection, defaults, false); break;
        case mcCheckBox:
        case mcRadioButton:
          if (document.ReadStringIfKeyExists(m.IniSection, m.IniKey, text))
            m.Control->SetChecked(text == "1");
          else if (defaults)
            m.Control->SetChecked(m.DefaultInt == 1);
          break;
        case mcComboBox:
        case mcTextComboBox:
          if (document.ReadStringIfKeyExists(m.IniSection, m.IniKey, text))
            m.Control->SetText(text);
          else if (defaults)
            m.Control->SetText(m.DefaultValue);
          else
            break;
          // Only the text combo box is told the current language, and only when its text was set.
          // The else-break above skips this when nothing was read and defaults are off.
          if (m.ManagedType == mcTextComboBox) m.Control->SetLanguage(static_cast<uint32_t>(FLanguage));
          break;
        case mcVirtualListView: {
          TStrArray2D table;
          if (document.ReadStrArray2DIfKeyExists(m.IniSection, m.IniKey, table))
            m.Control->SetContentFromStrArray(table, m.SaveItemIDs, m.SaveCheckStates, true);
          break;
        }
        case mcSplitterPanelPosition:
        case mcCollapsibleSplitterPanelPosition:
          // Splitter positions are not applied now but queued for
          // LoadWindowSizeSettingsOfManagedControlsMainFormShow. A missing position queues
          // nothing, not even a default.
          if (document.ReadIntIfKeyExists(m.IniSection, m.IniKey, number))
            AddManagedControlAdjustmentInMainFormShow(m.Control, m.ManagedType, number, "");
          break;
        case mcCollapsibleSplitterPanelState:
          if (document.ReadIntIfKeyExists(m.IniSection, m.IniKey, number))
            AddManagedControlAdjustmentInMainFormShow(m.Control, m.ManagedType, number, "");
          else if (defaults)
            AddManagedControlAdjustmentInMainFormShow(m.Control, m.ManagedType, m.DefaultInt, "");
          break;
        default: break;
      }
    }

    for (int32_t tab = 0; tab < GetCustomTabCount(); ++tab) {
      const std::string section = FTabs[tab].IniSection;
      for (size_t id = 0; id < FControls.size(); ++id) {
        TSOControlRecord& r = FControls[id];
        if (!r.InUse || r.TabID != tab || !r.IsInput) continue;
        std::string s;
        // A missing key leaves the record untouched unless defaults are on. The default text then
        // goes through the same conversion as a value read from the file.
        if (!document.ReadStringIfKeyExists(section, r.IniKey, s)) {
          if (!defaults) continue;
          s = r.DefaultValue;
        }
        r.Value = s;
        const std::string t = Trim(s);
        int32_t whole = 0;
        // Value always keeps the text as read. A whole number goes straight into ValueInt, so "2"
        // in a radio group gives 2 without any lookup of item IDs.
        if (SOIsWholeNumber(s, whole)) {
          r.ValueInt = whole;
          continue;
        }
        switch (r.ControlType) {
          case ctRadioButtonGroup:
            // Other text is trimmed and converted by control type. A radio group looks up the item
            // string within group id, passing DefaultInt as its fallback.
            r.ValueInt = GetRadioButtonGroupItemIntIDFromStrID(static_cast<int32_t>(id), t, r.DefaultInt);
            break;
          case ctCodePageComboBoxTextTop:
          case ctCodePageComboBoxTextRight: r.ValueInt = StrToCodePage(t); break;
          case ctAlignmentComboBoxTextTop:
          case ctAlignmentComboBoxTextRight: r.ValueInt = AlignmentFromText(t); break;
          case ctAlignmentVerticalComboBoxTextTop:
          case ctAlignmentVerticalComboBoxTextRight: r.ValueInt = AlignmentVerticalFromText(t); break;
          case ctFontStyleComboBoxTextTop:
          case ctFontStyleComboBoxTextRight: r.ValueInt = FontStyleTypeToInt(StrToFontStyleType(t)); break;
          // Non-number text in any other control type gives 0.
          default: r.ValueInt = 0; break;
        }
      }
    }

    if (TabCodePage) {
      // A missing key keeps the current code page, because the fallback is the current value
      // turned into text and parsed again.
      CodePage = StrToCodePage(document.ReadString(kSectionTextFiles, "codepage", CodePageToStr(CodePage, false)));
      CodePageWriteBOM = document.ReadBoolean(kSectionTextFiles, "bom", CodePageWriteBOM);
    }

    if (TabSaveSettings) {
      // With defaults on, missing keys give false, false and true, the same values the saver
      // leaves out. With defaults off, the current values stay.
      FAutoSaveOnExit = document.ReadBoolean(kSectionSettings, "autosave", defaults ? false : FAutoSaveOnExit);
      FSaveToAppDir = document.ReadBoolean(kSectionSettings, "location", defaults ? false : FSaveToAppDir);
      FSaveWindowSize = document.ReadBoolean(kSectionSettings, "windowsize", defaults ? true : FSaveWindowSize);
      for (TSOControlRecord& r : FControls) {
        if (!r.InUse || r.TabID != kSOTabSaveSettings || !r.IsInput) continue;
        std::string s;
        if (!document.ReadStringIfKeyExists(kSectionSettings, r.IniKey, s)) {
          if (!defaults) continue;
          s = r.DefaultValue;
        }
        r.Value = s;
        int32_t whole = 0;
        // Save-tab records get no conversion by type: text that is not a number leaves ValueInt as
        // it was.
        if (SOIsWholeNumber(s, whole)) r.ValueInt = whole;
      }
      // This is raised only when the save tab exists, after its three flags are updated.
      if (OnSaveSettingsChange) OnSaveSettingsChange();
    }

    // The caller's hook reads after all built-in values, and the window refresh comes after the
    // hook.
    if (OnLoadSettings) OnLoadSettings(document);
    UpdateControlValuesInGUI();
  }

  if (showMessage) {
    if (read) {
      UserDialogs().MessageBox(TSOMessageKind::Information, SprText(1), SprText(186));
    } else if (fileName == FStartFileName) {
      UserDialogs().MessageBox(TSOMessageKind::Error, SprText(7), SprText(817));
    } else {
      // A bare profile name was looked for in the configuration folder.
      const std::string path = fileName.find('/') == std::string::npos ? ConfigFolder() + fileName : fileName;
      // ReasonNotRead gives 0 when the file exists and opens, that is, when only its content was
      // refused.
      UserDialogs().MessageBox(TSOMessageKind::Error, SprText(7),
                               FileFailureText(SprText(159), path, ReasonNotRead(path)));
    }
  }
  return read;
}
