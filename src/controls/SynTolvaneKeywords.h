// The keywords that the language's highlighter knows, and the table that
// finds a keyword from its hash in one look: both fixed at compile time.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace syntolvane {

// The 650 keywords in lower case, in ascending order of their code units.
// The list is the highlighter's own: "object_parent" is in it and some
// function names are not (they show as identifiers).
inline constexpr std::array<std::u16string_view, 650> KeywordNames = {
    u"2d_circle", u"2d_clear", u"2d_fill_color", u"2d_fill_cross", u"2d_fill_diagonal_cross",
    u"2d_fill_diagonal_down", u"2d_fill_diagonal_up", u"2d_fill_horizontal", u"2d_fill_off", u"2d_fill_on",
    u"2d_fill_solid", u"2d_fill_vertical", u"2d_flood", u"2d_image_copy", u"2d_image_paste", u"2d_line",
    u"2d_pen_color", u"2d_pen_dash", u"2d_pen_dash_dot", u"2d_pen_dash_dot_dot", u"2d_pen_dot",
    u"2d_pen_solid", u"2d_pen_width", u"2d_point", u"2d_poly_from", u"2d_poly_to", u"2d_rectangle",
    u"2d_target_is", u"3d_actor", u"3d_box", u"3d_chain", u"3d_chain_break", u"3d_collision_as_cube",
    u"3d_collision_as_ellipsoid", u"3d_collision_as_faces", u"3d_collision_as_point",
    u"3d_collision_as_sphere", u"3d_color", u"3d_cone", u"3d_cube", u"3d_cylinder", u"3d_delete",
    u"3d_delete_all", u"3d_dodecahedron", u"3d_hide", u"3d_image_texture", u"3d_line", u"3d_line_width",
    u"3d_load_object", u"3d_load_texture", u"3d_load_texture_back", u"3d_load_texture_bottom",
    u"3d_load_texture_front", u"3d_load_texture_left", u"3d_load_texture_right", u"3d_load_texture_top",
    u"3d_mesh", u"3d_move", u"3d_plane", u"3d_point_object", u"3d_position", u"3d_rotate", u"3d_scale",
    u"3d_show", u"3d_skybox", u"3d_sphere", u"3d_target_is", u"3d_teapot", u"3d_text", u"3d_text_change",
    u"3d_torus", u"3d_transparent", u"3d_u_tile", u"3d_v_tile", u"3d_x_position", u"3d_x_rotate",
    u"3d_x_scale", u"3d_y_position", u"3d_y_rotate", u"3d_y_scale", u"3d_z_position", u"3d_z_rotate",
    u"3d_z_scale", u"abs", u"acos", u"active", u"adr", u"alpha", u"and", u"application_title",
    u"archiver_add", u"archiver_extract", u"archiver_off", u"archiver_on", u"asc", u"asin", u"atn",
    u"axes_hide", u"axes_show", u"bar_both", u"bar_horizontal", u"bar_none", u"bar_vertical", u"beep",
    u"beep_error", u"beep_exclamation", u"beep_information", u"beep_question", u"bin_and", u"bin_or",
    u"bin_xor", u"border_hide", u"border_normal", u"border_small", u"brightness", u"button", u"cam_move",
    u"cam_pitch", u"cam_position", u"cam_roll", u"cam_turn", u"cam_x_position", u"cam_y_position",
    u"cam_z_position", u"caption", u"caption$", u"caret_position", u"case", u"chain", u"check", u"checked",
    u"chr$", u"clear", u"clicked", u"clipboard_copy", u"clipboard_cut", u"clipboard_paste",
    u"clipboard_string_copy", u"clipboard_string_paste$", u"cls", u"color", u"color_pixel_blue",
    u"color_pixel_green", u"color_pixel_red", u"combo", u"command_target_is", u"container",
    u"container_option", u"container_tab", u"contrast", u"cos", u"count", u"create_hide", u"create_show",
    u"cursor_arrow", u"cursor_beam", u"cursor_cross", u"cursor_default", u"cursor_help", u"cursor_hide",
    u"cursor_hourglass", u"cursor_noparking", u"cursor_point", u"data", u"date$", u"date_day", u"date_month",
    u"date_year", u"degree_to_radian", u"degrees", u"delete", u"delete_all", u"dim", u"dim_local",
    u"dir_change", u"dir_current$", u"dir_dialog", u"dir_exists", u"dir_make", u"dir_remove", u"disk_exists",
    u"disk_kilo_free", u"disk_kilo_size", u"display", u"dlist", u"dll_call0", u"dll_call1", u"dll_call2",
    u"dll_call3", u"dll_call4", u"dll_call5", u"dll_call6", u"dll_off", u"dll_on", u"double_clicked",
    u"edit", u"else", u"end", u"end_if", u"end_select", u"end_sub", u"end_while", u"environment$",
    u"error_english", u"error_french", u"error_line", u"error_number", u"error_type$", u"even",
    u"excel_file_close", u"excel_file_new", u"excel_file_open", u"excel_read$", u"excel_start",
    u"excel_stop", u"excel_write", u"execute", u"execute_wait", u"exit_for", u"exit_repeat", u"exit_sub",
    u"exit_while", u"exp", u"file_add", u"file_archive", u"file_archive_off", u"file_close", u"file_copy",
    u"file_delete", u"file_eof", u"file_exists", u"file_extract_disk$", u"file_extract_extension$",
    u"file_extract_name$", u"file_extract_path$", u"file_find_close", u"file_find_first$",
    u"file_find_next$", u"file_hide", u"file_hide_off", u"file_load", u"file_move", u"file_name$",
    u"file_open_append", u"file_open_read", u"file_open_write", u"file_read", u"file_read_only",
    u"file_read_only_off", u"file_readbuf", u"file_readln", u"file_readln$", u"file_rename", u"file_save",
    u"file_system", u"file_system_off", u"file_write", u"file_writebuf", u"file_writeln",
    u"filebin_block_read", u"filebin_block_write", u"filebin_close", u"filebin_hexa_read",
    u"filebin_hexa_read$", u"filebin_hexa_write", u"filebin_open_read", u"filebin_open_write",
    u"filebin_pos", u"filebin_position", u"filebin_read", u"filebin_size", u"filebin_write", u"filter",
    u"find", u"fog_color", u"fog_distance_max", u"fog_distance_min", u"fog_off", u"fog_on", u"font_bold",
    u"font_bold_off", u"font_color", u"font_italic", u"font_italic_off", u"font_name", u"font_names_add",
    u"font_names_load", u"font_size", u"font_strike", u"font_strike_off", u"font_underline",
    u"font_underline_off", u"for", u"form", u"frac", u"free", u"full_space", u"gamma", u"gosub", u"goto",
    u"grid", u"grid_clear", u"grid_column", u"grid_column_delete", u"grid_column_fixed",
    u"grid_column_insert", u"grid_column_sizing_off", u"grid_column_sizing_on", u"grid_column_width",
    u"grid_fixed_color", u"grid_load", u"grid_one_column_width", u"grid_one_row_height", u"grid_read$",
    u"grid_row", u"grid_row_delete", u"grid_row_fixed", u"grid_row_height", u"grid_row_insert",
    u"grid_row_sizing_off", u"grid_row_sizing_on", u"grid_save", u"grid_write", u"grid_x_to_column",
    u"grid_y_to_row", u"handle", u"handle_application", u"handle_canvas", u"handle_form", u"hcos", u"height",
    u"height_client", u"hex", u"hex$", u"hide", u"hide_all", u"hint", u"hint_hide", u"horizontal", u"hsin",
    u"htan", u"hviewer", u"if", u"image", u"inactive", u"include", u"inkey$", u"input", u"input_mark_off",
    u"input_mark_on", u"input_redo_off", u"input_redo_on", u"input_source_is", u"input_visible_off",
    u"input_visible_on", u"insert$", u"instr", u"instr_last", u"instr_pos", u"int", u"item_add",
    u"item_delete", u"item_index", u"item_index$", u"item_insert", u"item_read$", u"item_select",
    u"key_down_code", u"key_down_special", u"key_up_code", u"key_up_special", u"label", u"left", u"left$",
    u"len", u"light_position", u"light_x_position", u"light_y_position", u"light_z_position", u"list",
    u"log", u"log10", u"log2", u"lower$", u"ltrim$", u"mail_send", u"main_menu", u"mark_off", u"mark_on",
    u"max", u"maximize", u"memo", u"message", u"message_confirmation_ok", u"message_confirmation_yes_no",
    u"message_error_ok", u"message_error_yes_no", u"message_information_ok", u"message_information_yes_no",
    u"message_input", u"message_input$", u"message_text$", u"message_warning_ok", u"message_warning_yes_no",
    u"mid$", u"midi_instrument", u"midi_off", u"midi_on", u"midi_play", u"midi_volume", u"min", u"minimize",
    u"mod", u"mouse_left_down", u"mouse_left_up", u"mouse_right_down", u"mouse_right_up",
    u"mouse_x_left_down", u"mouse_x_left_up", u"mouse_x_position", u"mouse_x_right_down",
    u"mouse_x_right_up", u"mouse_y_left_down", u"mouse_y_left_up", u"mouse_y_position",
    u"mouse_y_right_down", u"mouse_y_right_up", u"movie", u"next", u"normal", u"not", u"number_2d_target",
    u"number_3d_objects", u"number_3d_target", u"number_activate", u"number_change", u"number_click",
    u"number_command_target", u"number_current_line", u"number_double_click", u"number_events",
    u"number_input_source", u"number_key_down", u"number_key_up", u"number_objects", u"number_print_target",
    u"number_show", u"number_sprite_target", u"number_sprites", u"number_ticks", u"number_variables",
    u"numeric", u"o3d_collision", u"o3d_object_exists", u"o3d_object_type", u"o3d_x_position",
    u"o3d_x_rotate", u"o3d_x_scale", u"o3d_y_position", u"o3d_y_rotate", u"o3d_y_scale", u"o3d_z_position",
    u"o3d_z_rotate", u"o3d_z_scale", u"object_exists", u"object_internal", u"object_parent", u"object_type",
    u"odd", u"off_activate", u"off_change", u"off_click", u"off_close", u"off_double_click",
    u"off_error_goto", u"off_key_down", u"off_key_up", u"off_mouse_down", u"off_mouse_move", u"off_mouse_up",
    u"off_move", u"off_resize", u"off_show", u"off_user_event", u"on_activate", u"on_change", u"on_click",
    u"on_close", u"on_double_click", u"on_error_goto", u"on_key_down", u"on_key_up", u"on_mouse_down",
    u"on_mouse_move", u"on_mouse_up", u"on_move", u"on_resize", u"on_show", u"on_timer", u"on_user_event",
    u"open_dialog", u"option", u"or", u"panel", u"parallel_inp", u"parallel_off", u"parallel_on",
    u"parallel_out", u"param_number", u"param_value$", u"parent", u"pause", u"peek", u"pi", u"picture",
    u"play", u"play_wait", u"point_object", u"point_position", u"point_x_position", u"point_y_position",
    u"point_z_position", u"poke", u"position", u"power", u"print", u"print_locate", u"print_target_is",
    u"print_x_locate", u"print_y_locate", u"progress_bar", u"radian_to_degree", u"radians", u"read", u"rem",
    u"repeat", u"replace", u"restore", u"restore_label", u"return", u"reverse$", u"right$", u"right_pos$",
    u"rmdir", u"rnd", u"rtrim$", u"save_dialog", u"scancode", u"scene2d", u"scene3d", u"screen_x",
    u"screen_y", u"scroll_bar", u"secret_off", u"secret_on", u"select", u"select_read$", u"select_text",
    u"separator_is_comma", u"separator_is_point", u"set_focus", u"sgn", u"show", u"show_all", u"show_modal",
    u"sin", u"snapshot", u"sort", u"sort_off", u"sort_on", u"sound", u"spin", u"sprite",
    u"sprite_brightness", u"sprite_contrast", u"sprite_create_hide", u"sprite_create_show", u"sprite_delete",
    u"sprite_delete_all", u"sprite_exists", u"sprite_file_load", u"sprite_gamma", u"sprite_hide",
    u"sprite_hide_all", u"sprite_image_load", u"sprite_position", u"sprite_scale", u"sprite_show",
    u"sprite_show_all", u"sprite_target_is", u"sprite_text", u"sprite_x_position", u"sprite_x_scale",
    u"sprite_y_position", u"sprite_y_scale", u"sqr", u"step", u"stop", u"str$", u"stretch_off",
    u"stretch_on", u"string$", u"sub", u"sub_menu", u"synedit", u"synedit_target_is_comment",
    u"synedit_target_is_gutter", u"synedit_target_is_keyword", u"synedit_target_is_object",
    u"synedit_target_is_string", u"system$", u"tab", u"tan", u"terminate", u"text", u"text$", u"text_height",
    u"text_width", u"then", u"time$", u"time_hour", u"time_minute", u"time_second", u"timer",
    u"timer_interval", u"timer_off", u"timer_off_all", u"timer_on", u"to", u"to_background",
    u"to_foreground", u"top", u"trace_off", u"trace_on", u"track_bar", u"trigger_click", u"trim$", u"until",
    u"upper$", u"user_event_lparam", u"user_event_wparam", u"val", u"variable", u"version$", u"vertical",
    u"wait", u"while", u"width", u"width_client", u"wrap_value",
};

// The table has 15803 entries for 650 keywords, so about one slot in 24 is filled. The count takes
// part in the hash: changing it moves keywords to other slots, and a new value is usable when the
// assertions below still pass.
inline constexpr int kSlotCount = 15803;

// Identifier characters: "$", "%", digits, ASCII letters and "_".
constexpr bool IsIdentChar(char16_t c)
{
    // The zero that ends a string is outside the set, and the scanning hash relies on this to
    // stop. Capitals are accepted although the keywords are lower case, since the test tells where
    // a word ends and not whether it is a keyword.
    return c == u'$' || c == u'%' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           (c >= u'a' && c <= u'z');
}

// h := h * 42 + code * 5 over the identifier characters from p (modulo
// 2^32), the result modulo the slot count; len := the characters consumed.
constexpr uint32_t KeywordHash(const char16_t* p, int& len)
{
    // A run of no characters gives hash 0 and length 0, so the length tells that no word stood at
    // p. Five characters stay below 2^32 and a sixth goes past it; with an unsigned type this wrap
    // is defined, while a signed overflow would not be allowed in a constant expression.
    uint32_t h = 0;
    const char16_t* debut = p;
    // There is no length limit: the text must hold a character outside the set at or after p, such
    // as a terminating zero, or the loop reads past the buffer.
    while (IsIdentChar(*p)) {
        // Codes go in without folding case, so the text must already be in lower case to reach a
        // keyword's slot. For "pi", h is 112 * 5 = 560, then 560 * 42 + 105 * 5 = 24045, which
        // leaves slot 8242; "PI" gives 17165 and slot 1362.
        h = h * 42u + uint32_t(*p) * 5u;
        ++p;
    }
    len = int(p - debut);
    // The remainder is taken once, after the loop. Taking it at each step in one overload could
    // make the two disagree on words long enough to wrap.
    return h % uint32_t(kSlotCount);
}

// The form for a text of known length, used to fill the table. It does not test the characters,
// and must give the same result as the scanning form for the same word, or a lookup would read a
// slot where the keyword was not put. A change to the arithmetic therefore has to be made in both.
constexpr uint32_t KeywordHash(std::u16string_view s)
{
    uint32_t h = 0;
    for (char16_t c : s)
        h = h * 42u + uint32_t(c) * 5u;
    return h % uint32_t(kSlotCount);
}

// The result of one pass over the keywords: the slots and three findings about the list. The
// findings start true and are cleared at a fault, never set again, so one bad keyword is enough to
// stop the build at an assertion.
struct TTableMotsCles {
    // Two bytes an entry are enough, as the indices run from 0 to 649 and -1 marks a free slot.
    std::array<int16_t, kSlotCount> entrees{};
    bool sansCollision = true;
    bool trie = true;
    bool identifiants = true;
};

constexpr TTableMotsCles Construit_Table()
{
    TTableMotsCles t;
    // The array begins as zeros, and 0 is the index of "2d_circle": without this fill, free slots
    // would point at that keyword and the first insertion would already count as a collision.
    for (int16_t& s : t.entrees)
        s = -1;
    for (size_t i = 0; i < KeywordNames.size(); ++i) {
        const std::u16string_view k = KeywordNames[i];
        // Capitals are refused separately because IsIdentChar accepts them. "log10" passes; "Log"
        // would fail on its capital and "file-read" on its hyphen.
        for (char16_t c : k)
            if (!IsIdentChar(c) || (c >= u'A' && c <= u'Z'))
                t.identifiants = false;
        // The first keyword has no predecessor, hence the test on i. The comparison is strict, so
        // a repeated keyword fails as well. It goes by code unit: "file_writeln" precedes
        // "filebin_block_read" because "_" is 95 and "b" is 98, and "caption" precedes "caption$"
        // as its prefix.
        if (i > 0 && !(KeywordNames[i - 1] < k))
            t.trie = false;
        int16_t& s = t.entrees[KeywordHash(k)];
        // Anything but -1 means that an earlier keyword landed here. Two different words can do
        // so, and a word listed twice surely does, as its hash is the same.
        if (s != -1)
            t.sansCollision = false;
        // On a collision the later keyword replaces the earlier one, which could then not be
        // found; no program is built with such a table, because the cleared flag fails an
        // assertion.
        s = int16_t(i);
    }
    return t;
}

// A constexpr variable has to be computed by the compiler, so code that runs during start-up in
// another source file cannot find the table half filled. Being inline, it is one object for all
// the sources that include it.
inline constexpr TTableMotsCles kTable = Construit_Table();
// This is what lets a lookup read one entry and compare one keyword, with no chain or probing.
// When a new keyword fails here, another slot count, or another multiplier in both hash forms, has
// to be tried.
static_assert(kTable.sansCollision, "two keywords share a slot");
// The lookup does not depend on the order, but GetKeyWords lists the names in this sequence.
static_assert(kTable.trie, "the keywords are not in ascending order");
// With this, the scanning form reads each keyword to its end and both hash forms agree on it; a
// keyword with a space in it would be scanned as two words and never matched.
static_assert(kTable.identifiants, "a keyword holds a character that is not a lower-case identifier character");

// Entry s: the index in KeywordNames of the keyword whose hash is s, or -1.
inline constexpr const std::array<int16_t, kSlotCount>& KeywordSlots = kTable.entrees;

} // namespace syntolvane
