// One of two files that define the class Reading differently: linked with
// the one-definition check, the pair must fail (tests/CMakeLists.txt).
#include <cstdio>

class Reading {
 public:
  virtual ~Reading() = default;
  virtual int Value() const { return value_; }

 private:
  int value_ = 1;
};

int SecondValue();

int FirstValue() {
  const Reading reading;
  return reading.Value();
}

int main() {
  std::printf("%d %d\n", FirstValue(), SecondValue());
  return 0;
}
