// clang-format off
// Data only: the names of the two file types that have no slot in the store
// (playlist and source code), singular and plural, in every language.
#include <array>
#include <string_view>

#include "foundation/file_types.h"
#include "text/language_constants.h"
#include "text/localised_names.h"

namespace {

// Playlist, Playlists, Source Code, Source Codes. The plural names a box
// among "Text Files", "Audio Files" and the like, and reads as they do
// where the language names files so.
using TTypeNames = std::array<std::string_view, 4>;

// By language constant, English first.
constexpr TTypeNames kTypeNames[SprLanguageCount] = {
    {"Playlist", "Playlists", "Source Code", "Source Codes"},
    {"Wiedergabeliste", "Wiedergabelisten", "Quelltext", "Quelltextdateien"},
    {"Afspilningsliste", "Afspilningslister", "Kildekode", "Kildekodefiler"},
    {"Lista de reprodução", "Listas de reprodução", "Código-fonte", "Arquivos de código-fonte"},
    {"Lista de reproducción", "Listas de reproducción", "Código fuente", "Archivos de código fuente"},
    {"播放列表", "播放列表", "源代码", "源代码文件"},
    {"Liste de lecture", "Listes de lecture", "Code source", "Fichiers de code source"},
    {"Список воспроизведения", "Списки воспроизведения", "Исходный код", "Файлы исходного кода"},
    {"Afspeellijst", "Afspeellijsten", "Broncode", "Broncodebestanden"},
    {"Playlist", "Playlist", "Codice sorgente", "File di codice sorgente"},
    {"プレイリスト", "プレイリスト", "ソースコード", "ソースコードファイル"},
    {"Плејлиста", "Плејлисте", "Изворни код", "Датотеке изворног кода"},
    {"Lista odtwarzania", "Listy odtwarzania", "Kod źródłowy", "Pliki kodu źródłowego"},
    {"قائمة تشغيل", "قوائم التشغيل", "شيفرة مصدرية", "ملفات الشيفرة المصدرية"},
    {"재생 목록", "재생 목록", "소스 코드", "소스 코드 파일"},
};

}  // namespace

std::string SprFileTypeNameText(int32_t fileType, bool plural, uint32_t language) {
  size_t column;
  if (fileType == ftPlaylist)
    column = 0;
  else if (fileType == ftSourceCode)
    column = 2;
  else
    return {};
  const uint32_t row = language < static_cast<uint32_t>(SprLanguageCount) ? language : 0;
  return std::string(kTypeNames[row][column + (plural ? 1 : 0)]);
}
