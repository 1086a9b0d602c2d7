// Writes a few messages to zk::err() and leaves the last one without a line end: the
// error stream must still hand it to standard error when the process exits.
#include <zk/Err.hpp>

#include <ostream>
#include <string>

int main()
{
    zk::err() << std::string(100, 'a') << std::endl;
    zk::err() << -42 << ' ' << 4294967295u << std::endl;
    zk::err() << "pending at exit";
    return 0;
}
