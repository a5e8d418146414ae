// The kit layer: every operation the game calls for its window, drawing,
// text, images, sounds, input, time, chance, archives and background loading.
// Game code includes only this header; SDL and friends stay behind it.
//
// Handles are plain integers; -1 means failure. Drawing, playing or querying
// an invalid handle does nothing (queries return -1 or 0 as documented).
// Positions are 1280 x 720 game pixels whatever the window size.
// Angles are radians, 0 pointing up the screen, growing clockwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- Key codes: the game's 256-entry key table is indexed by these. ----
enum KeyCode : int {
    KEY_ESCAPE = 0x01,
    KEY_1 = 0x02,
    KEY_2 = 0x03,
    KEY_BACKSPACE = 0x0E,
    KEY_W = 0x11,
    KEY_R = 0x13,
    KEY_Y = 0x15,
    KEY_LBRACKET = 0x1A,
    KEY_RBRACKET = 0x1B,
    KEY_RETURN = 0x1C,
    KEY_A = 0x1E,
    KEY_S = 0x1F,
    KEY_D = 0x20,
    KEY_LSHIFT = 0x2A,
    KEY_C = 0x2E,
    KEY_N = 0x31,
    KEY_SPACE = 0x39,
};

// Draw targets, blend modes, filters, sound modes.
constexpr int DRAW_TARGET_BACK = 0;
constexpr int BLEND_NONE = 0;
constexpr int BLEND_ALPHA = 1;
constexpr int FILTER_NEAREST = 0;
constexpr int FILTER_BILINEAR = 1;
constexpr int SOUND_LOAD_DECODED = 0;
constexpr int SOUND_LOAD_COMPRESSED = 2;
constexpr int PLAY_BACKGROUND = 1;  // once, returns at once
constexpr int PLAY_LOOP = 3;        // loop, returns at once

// Font styles: 0 plain, 1 plain with edge, 2 anti-aliased, 3 anti-aliased with edge.
constexpr int FONT_STYLE_AA_EDGE = 3;

// ---- Window and frame ----
int PlatformInit();  // -1 on failure (including a second running copy)
int PlatformEnd();
int ProcessMessages();     // nonzero: the program must end
int UserRequestedClose();  // 1 once after a close-button click, then 0
void SetScreenMode(int width, int height, int bits, int hertz);
void SetWindowed(int windowed);
void SetWindowTitle(const char* utf8Title);
void SetWindowIcon(int resourceNumber);
void SetWindowStyle(int style);
void SetBackgroundColour(int red, int green, int blue);
void SetWaitForVSync(int on);
void SetLogOutput(int on);
void SetSingleInstance(int on);
void SetCursorConfined(int on);
void SetCloseButtonRaisesFlag(int on);
void SetSystemKeysOff(int on);
void SetDrawTarget(int target);
void ClearScreen();
void FlipScreen();
double LastPresentMilliseconds();  // real time the last FlipScreen spent presenting the finished picture
// How the window shows the picture ("texture", "window pixels", ...); empty without a window.
const char* PresentingWay();
// Frames since the window opened whose picture the display did not take: it
// was still busy with the frame before, and a later picture went instead.
long FramesNotTakenByDisplay();
// Draws the window left out since the start because the picture's pixels were
// not there (0 unless a picture could not be decoded when a frame drew it).
long SkippedPictureDraws();
// Pictures the window decoded for the frame that drew them, no worker having
// reached them yet (that frame was late rather than without them).
long PictureCatchUps();
// The sound's way to the audio device since the start: frames the device had
// to mix itself because the game was late with them (a stalled frame),
// frames dropped because the device was behind the game's clock, and frames
// it left silent because the game was late and mixing at that very moment.
struct SoundDelivery {
    long long mixedByDevice;
    long long dropped;
    long long silenced;
};
SoundDelivery SoundDeliveryFigures();
// The moment of the game's clock 0 on the system's monotonic clock, in seconds.
double ClockOriginMonotonicSeconds();

// ---- Drawing ----
void DrawImage(int x, int y, int image, int transparent);
void DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent, int mirror = 0);
void DrawImagePivot(int x, int y, int pivotX, int pivotY, double scale, double angle, int image, int transparent,
                    int mirror = 0);
void DrawImageRect(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent, int mirror = 0);
void DrawImageF(float x, float y, int image, int transparent);
void DrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent, int mirror = 0);
void DrawImagePivotF(float x, float y, float pivotX, float pivotY, double scale, double angle, int image,
                     int transparent, int mirror = 0);
void DrawLine(int x1, int y1, int x2, int y2, unsigned colour, int thickness = 1);
void SetBlendMode(int mode, int value);  // value clamped to 0..255 and kept until changed
void SetDrawFilter(int filter);
unsigned ColourOf(int red, int green, int blue);

// ---- Text (UTF-8) ----
// face nullptr or "" gives the default Japanese-capable sans; thickness/style -1 give the defaults.
int CreateFont(const char* face, int size, int thickness, int style);
void DrawText(int x, int y, const char* utf8, unsigned colour, int font, unsigned edgeColour = 0);
void DrawTextFormat(int x, int y, unsigned colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The width in pixels the glyphs of a line take (the edge of an edged font
// reaches one pixel further on each side); 0 for an invalid font.
int TextWidth(const char* utf8, int font);

// ---- Language and prompts ----
// The language of the words the player reads, as a code ("ja", the game's
// own texts and pictures; "en"; one more for each catalog added). The
// platform draws a picture's form for that language where the data has one.
void SetGameLanguage(const char* code);
const char* GameLanguage();  // "ja" until set
// The device the prompts name: the pad's buttons when the player's last
// input came from a pad, else keys and mouse.
enum PromptDevice : int { PROMPT_KEYS = 0, PROMPT_PAD = 1 };
void SetPromptDevice(int device);
int GetPromptDevice();

// ---- Images ----
int LoadImage(const char* path);
// Cuts count frames of width x height row by row into handles[]; returns 0, or -1 (handles set to -1).
int LoadImageGrid(const char* path, int count, int columns, int rows, int width, int height, int* handles);
int GetImageSize(int image, int* width, int* height);  // 0, or -1 for an invalid handle
int DeleteImage(int image);
void SetImageColourDepth(int bits);  // 16 or 32, for images made afterwards
// Images a scene is about to draw: the window decodes them ahead of the rest
// and keeps them, so that they show from their first frame. Frames of one
// grid share a picture; invalid handles are passed over.
void PrepareImages(const int* images, int count);
// The same before this returns, for images the very next frame draws: the
// window finishes their background loads (and those queued before them) and
// decodes them now. A headless run keeps its own pace for both.
void PrepareImagesNow(const int* images, int count);

// ---- Sounds ----
void SetSoundLoadMode(int mode);
int LoadSound(const char* path, int buffers = 3);
int DuplicateSound(int sound, int buffers = 3);
int PlaySound(int sound, int kind, int fromStart = 1);
int StopSound(int sound);
int IsSoundPlaying(int sound);              // 1 playing, 0 not, -1 invalid handle
int SetSoundVolume(int volume, int sound);  // 0..255 on a perceptual curve
int DeleteSound(int sound);

// ---- Input ----
int GetKeyStates(unsigned char keys[256]);  // 1 = down, by KeyCode
int IsKeyDown(int code);                    // asked at the moment of the call
int GetMousePosition(int* x, int* y);       // game pixels
int SetMousePosition(int x, int y);
int GetMouseButtons();  // bit 0 left, bit 1 right
void ShowMouseCursor(int show);

// ---- Memory ----
// What the platform holds, by part, for `--stats` and the benchmarks (bytes).
struct MemoryUse {
    size_t images = 0;        // decoded pictures held now, one per file, shared by its frames
    size_t imagesMost = 0;    // the most decoded pictures held at once (they are a cache with a budget)
    size_t resampled = 0;     // the turned-draw cache at its largest so far
    size_t text = 0;          // rendered strings kept for drawing again
    size_t sounds = 0;        // effects as 16-bit samples (as files until decoded), music kept compressed
    size_t backBuffer = 0;    // the 1280 x 720 back buffer and, headless, the presented copy
    size_t archiveIndex = 0;  // the data archive's index (entries are read from the file)
    size_t peakResident = 0;  // the whole process at its largest; the rest is SDL, the GPU driver, libraries
};
MemoryUse PlatformMemoryUse();

// ---- Time and chance ----
int NowMilliseconds();
void SleepMilliseconds(int milliseconds);
// The clock and the sleep of a wait that is no part of the play (the
// launcher's frame pace): the devices' own, never kept in a recording nor
// taken from one, so recordings made before such a wait existed still play.
int PaceMilliseconds();
void PaceSleep(int milliseconds);
int RandomUpTo(int n);  // uniform over 0..n inclusive

// ---- The player's files (Save.dat and its copy) ----
// A symbolic link is followed only while every link on the way and the file
// at its end are the user's own (a file not made yet: in a folder of the
// user's that no one else can write); otherwise the file is not read nor
// written, with a problem that says why.
struct PlayerFileRead {
    std::vector<uint8_t> bytes;  // the whole file
    bool missing = false;        // there is no such file
    std::string problem;         // it is there but cannot be read: "cannot be opened (Permission denied)",
                                 // "is a named pipe, not a regular file", ...
};
// A whole regular file of at most `limit` bytes; never waits on a pipe or device.
PlayerFileRead ReadPlayerFile(const char* path, size_t limit);
// Replaces `path` as a whole (temporary file beside it, flushed, then a
// rename), through a symbolic link to the file it names, with the mode
// `modeOf` has (the usual one for a new file). Empty, or why it failed:
// "cannot write Save.dat.tmp (No space left on device)".
std::string ReplacePlayerFile(const char* path, const uint8_t* bytes, size_t size, const char* modeOf);
// Not writable for us, or for nobody at all (the superuser passes every access check).
bool PlayerFileReadOnly(const char* path);
// Removes the temporary file a replacement cut short (a kill) left behind.
void RemovePlayerFileLeftover(const char* path);

// ---- Archives and loading ----
void UseArchives(int on);
void SetArchiveExtension(const char* extension);
void SetArchiveKey(const char* key);
void SetAsyncLoading(int on);
int PendingLoads();
