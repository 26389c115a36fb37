/* The engine's C table for native libraries: what a library loaded with NativeLibrary may call back
   into, in-process. A library that exports EngineNativeLibrary_Attach receives the table once, right
   after loading, and may keep the pointer for as long as it stays loaded. Plain C, so a library needs
   nothing of the engine but this header. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ENGINE_NATIVE_API_VERSION 1

typedef struct EngineNativeApi {
    uint32_t version;
    /* Queued like SendMessage and delivered on the main thread at the start of the next frame; may be
       called from any thread. A null text sends empty text; a null object or method sends nothing. */
    void (*SendMessage)(const char* objectName, const char* method, const char* text);
    /* Main thread only. The preference's text, or null when the key is not set. The text stays valid
       until the next call of GetPreferenceString. */
    const char* (*GetPreferenceString)(const char* key);
    /* Main thread only. Engine time in seconds that does not stop with the time scale. */
    double (*GetUnscaledTime)(void);
    /* Main thread only. The number of the frame being run. */
    int64_t (*GetFrameCount)(void);
    /* Main thread only. The JSON text of this stand-in's key of the device file, or null when it has
       none; valid until the next call of GetDeviceSettings. */
    const char* (*GetDeviceSettings)(const char* standIn);
    /* Main thread only. Records one call the stand-in was told, with its arguments as a JSON array,
       in the data folder's device record of that stand-in. */
    void (*RecordDeviceCall)(const char* standIn, const char* call, const char* argumentsJson);
    /* Main thread only. A line in the engine's log (0 info, 1 warning, 2 error). */
    void (*Log)(int32_t level, const char* text);
} EngineNativeApi;

/* The entry a native library may export to receive the table. */
typedef void (*EngineNativeLibraryAttachFunction)(const EngineNativeApi* api);
#define ENGINE_NATIVE_LIBRARY_ATTACH "EngineNativeLibrary_Attach"

#ifdef __cplusplus
}
#endif
