// The stand-in parallel-port library put beside the interpreter. It reaches
// only the registers of the parallel ports the kernel lists (base to base + 2
// of each /proc/sys/dev/parport/*/base-addr): through ppdev when the user may
// open /dev/parportN, else through /dev/port when it is writable. Any other
// address, or no access, does nothing: Out32 writes nothing and Inp32 gives
// 255, with one warning on stderr.
#include "tolvane/inpout32.h"

#include <cstdio>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>
#include <dirent.h>

namespace {

struct Port {
    int numero;    // N of /dev/parportN
    long base;
    int fd = -2;   // ppdev descriptor, -1 when it cannot be opened, -2 not tried
};

std::vector<Port>& Ports()
{
    static std::vector<Port> ports = [] {
        std::vector<Port> v;
        if (DIR* d = opendir("/proc/sys/dev/parport")) {
            while (dirent* e = readdir(d)) {
                const std::string nom = e->d_name;
                if (nom.rfind("parport", 0) != 0 || nom.size() == 7)
                    continue;
                long base = 0;
                if (FILE* f = fopen(("/proc/sys/dev/parport/" + nom + "/base-addr").c_str(), "r")) {
                    if (fscanf(f, "%ld", &base) == 1 && base > 0)
                        v.push_back({std::atoi(nom.c_str() + 7), base});
                    fclose(f);
                }
            }
            closedir(d);
        }
        return v;
    }();
    return ports;
}

void Avertit(const char* raison)
{
    static bool dit = false;
    if (!dit)
        fprintf(stderr, "inpout32: %s: port writes are ignored, reads give 255\n", raison);
    dit = true;
}

// The listed port whose registers hold address, with the register's offset.
Port* Trouve(int32_t address, int& offset)
{
    for (Port& p : Ports())
        if (address >= p.base && address <= p.base + 2) {
            offset = int(address - p.base);
            return &p;
        }
    return nullptr;
}

int Ppdev(Port& p)
{
    if (p.fd == -2) {
        const std::string chemin = "/dev/parport" + std::to_string(p.numero);
        p.fd = open(chemin.c_str(), O_RDWR | O_CLOEXEC);
        if (p.fd >= 0 && ioctl(p.fd, PPCLAIM) != 0) {
            close(p.fd);
            p.fd = -1;
        }
    }
    return p.fd;
}

int DevPort()
{
    static int fd = open("/dev/port", O_RDWR | O_CLOEXEC);
    return fd;
}

} // namespace

extern "C" void Out32(int32_t port, int32_t value)
{
    int offset = 0;
    Port* p = Trouve(port, offset);
    if (!p)
        return Avertit("no parallel port at this address");
    unsigned char octet = static_cast<unsigned char>(value);
    if (int fd = Ppdev(*p); fd >= 0) {
        if (offset == 0)
            ioctl(fd, PPWDATA, &octet);
        else if (offset == 2)
            ioctl(fd, PPWCONTROL, &octet);
        return;   // the status register is read-only
    }
    if (int fd = DevPort(); fd >= 0) {
        if (pwrite(fd, &octet, 1, port) != 1)
            Avertit("/dev/port refused the write");
        return;
    }
    Avertit("no access to the parallel port");
}

extern "C" int32_t Inp32(int32_t port)
{
    int offset = 0;
    Port* p = Trouve(port, offset);
    if (!p) {
        Avertit("no parallel port at this address");
        return 255;
    }
    unsigned char octet = 255;
    if (int fd = Ppdev(*p); fd >= 0) {
        static const unsigned long kLit[] = {PPRDATA, PPRSTATUS, PPRCONTROL};
        if (ioctl(fd, kLit[offset], &octet) != 0)
            octet = 255;
        return octet;
    }
    if (int fd = DevPort(); fd >= 0 && pread(fd, &octet, 1, port) == 1)
        return octet;
    Avertit("no access to the parallel port");
    return 255;
}
