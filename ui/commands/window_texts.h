#pragma once

// The window's own texts, UTF-8, shared by every front end.

#include <array>
#include <string_view>

namespace imgorder::ui::texts {

inline constexpr std::string_view kCaption = "img拼合顺序排序工具";
inline constexpr std::string_view kFolderPrompt = "点击右方按钮选择欲拼合的img所在文件夹→";
inline constexpr std::string_view kBrowseButton = "…";
inline constexpr std::string_view kOrderLabel = "(拼合顺序由上至下)";
inline constexpr std::string_view kOnTopCheckBox = "窗口保持最前显示";
inline constexpr std::string_view kDeleteMenuItem = "删除该Img文件";
inline constexpr std::string_view kBrowseInstruction = "浏览欲排序的img文件所在文件夹";
inline constexpr std::string_view kDeleteFailedBefore = "删除文件: [";
inline constexpr std::string_view kDeleteFailedAfter = "] 失败";
inline constexpr std::string_view kNoticeCaption = "提示:";
// Our own: a pick stopped by an entry that could not be looked up names it.
inline constexpr std::string_view kEntryUnreadableBefore = "无法查看文件: [";
inline constexpr std::string_view kEntryUnreadableAfter = "]";
// Our own: what a screen reader calls the edit box and the list.
inline constexpr std::string_view kFolderEditName = "所选文件夹";
inline constexpr std::string_view kDisplayListName = "img拼合顺序";
// Our own: a folder whose path the dialog could not give exactly is never listed.
inline constexpr std::string_view kFolderNotExact =
    "无法准确读取所选文件夹的路径(名称含有无法识别的字符),未列出任何文件。";

// A row's tooltip: "层级 2100,由关键字「cap_a」决定".
inline constexpr std::string_view kRowTipLayer = "层级 ";
inline constexpr std::string_view kRowTipKeyBefore = ",由关键字「";
inline constexpr std::string_view kRowTipKeyAfter = "」决定";
inline constexpr std::string_view kRowTipNoKey = "未匹配任何图层关键字,排在最后";

inline constexpr std::string_view kSeparator = "—————————————————";

// What the display list shows before the first pick.
inline constexpr std::array<std::string_view, 10> kIntroRows = {
    "本工具列出img文件的拼合顺序。",
    "选择文件夹后即按拼合顺序排列。",
    kSeparator,
    "工具介绍:",
    "该工具可将所选文件夹内的时装img文",
    "件,进行Ex拼合顺序的排序。",
    "由于游戏顺序也会偶尔更变,所以不保",
    "证,当前版本排序永远正确。",
    "(暂不支持女鬼剑,及各种武器的排序)",
    kSeparator,
};

}  // namespace imgorder::ui::texts
