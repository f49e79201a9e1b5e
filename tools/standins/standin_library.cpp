// Stand-in for one of the vendor's support libraries (payloads 5..12).
// Each build carries its own number so every payload file differs.
#include <windows.h>

#ifndef QEV_PAYLOAD_NUMBER
#error "QEV_PAYLOAD_NUMBER must be defined"
#endif

#define QEV_STR2(x) #x
#define QEV_STR(x) QEV_STR2(x)

extern "C" {

__declspec(dllexport) extern const char QevStandinName[] = "QEV stand-in library payload " QEV_STR(QEV_PAYLOAD_NUMBER);

__declspec(dllexport) int QevStandinPayload(void) { return QEV_PAYLOAD_NUMBER; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}
