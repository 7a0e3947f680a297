TITLE Run B
SQLX insert into t values ('B', 1)
SQLX commit
SQLX insert into t values ('B', 2)
SQLX commit
SQLX insert into t values ('B', 3)
SQLX commit
SQLX insert into t values ('B', 4)
SQLX commit
SQLX insert into t values ('B', 5)
SQLX commit
SQLX insert into t values ('B', 6)
SQLX commit
SQLX insert into t values ('B', 7)
SQLX commit
SQLX insert into t values ('B', 8)
SQLX commit
SQLX insert into t values ('B', 9)
SQLX commit
SQLX insert into t values ('B', 10)
SQLX commit
SQLX insert into t values ('B', 11)
SQLX commit
SQLX insert into t values ('B', 12)
SQLX commit
SQLX insert into t values ('B', 13)
SQLX commit
SQLX insert into t values ('B', 14)
SQLX commit
SQLX insert into t values ('B', 15)
SQLX commit
SQLX insert into t values ('B', 16)
SQLX commit
SQLX insert into t values ('B', 17)
SQLX commit
SQLX insert into t values ('B', 18)
SQLX commit
SQLX insert into t values ('B', 19)
SQLX commit
SQLX insert into t values ('B', 20)
SQLX commit
SQLX insert into t values ('B', 21)
SQLX commit
SQLX insert into t values ('B', 22)
SQLX commit
SQLX insert into t values ('B', 23)
SQLX commit
SQLX insert into t values ('B', 24)
SQLX commit
SQLX insert into t values ('B', 25)
SQLX commit
SQLX insert into t values ('B', 26)
SQLX commit
SQLX insert into t values ('B', 27)
SQLX commit
SQLX insert into t values ('B', 28)
SQLX commit
SQLX insert into t values ('B', 29)
SQLX commit
SQLX insert into t values ('B', 30)
SQLX commit
SQLX insert into t values ('B', 31)
SQLX commit
SQLX insert into t values ('B', 32)
SQLX commit
SQLX insert into t values ('B', 33)
SQLX commit
SQLX insert into t values ('B', 34)
SQLX commit
SQLX insert into t values ('B', 35)
SQLX commit
SQLX insert into t values ('B', 36)
SQLX commit
SQLX insert into t values ('B', 37)
SQLX commit
SQLX insert into t values ('B', 38)
SQLX commit
SQLX insert into t values ('B', 39)
SQLX commit
SQLX insert into t values ('B', 40)
SQLX commit
SQLX insert into t values ('B', 41)
SQLX commit
SQLX insert into t values ('B', 42)
SQLX commit
SQLX insert into t values ('B', 43)
SQLX commit
SQLX insert into t values ('B', 44)
SQLX commit
SQLX insert into t values ('B', 45)
SQLX commit
SQLX insert into t values ('B', 46)
SQLX commit
SQLX insert into t values ('B', 47)
SQLX commit
SQLX insert into t values ('B', 48)
SQLX commit
SQLX insert into t values ('B', 49)
SQLX commit
SQLX insert into t values ('B', 50)
SQLX commit
SQLX insert into t values ('B', 51)
SQLX commit
SQLX insert into t values ('B', 52)
SQLX commit
SQLX insert into t values ('B', 53)
SQLX commit
SQLX insert into t values ('B', 54)
SQLX commit
SQLX insert into t values ('B', 55)
SQLX commit
SQLX insert into t values ('B', 56)
SQLX commit
SQLX insert into t values ('B', 57)
SQLX commit
SQLX insert into t values ('B', 58)
SQLX commit
SQLX insert into t values ('B', 59)
SQLX commit
SQLX insert into t values ('B', 60)
SQLX commit
SQLX insert into t values ('B', 61)
SQLX commit
SQLX insert into t values ('B', 62)
SQLX commit
SQLX insert into t values ('B', 63)
SQLX commit
SQLX insert into t values ('B', 64)
SQLX commit
SQLX insert into t values ('B', 65)
SQLX commit
SQLX insert into t values ('B', 66)
SQLX commit
SQLX insert into t values ('B', 67)
SQLX commit
SQLX insert into t values ('B', 68)
SQLX commit
SQLX insert into t values ('B', 69)
SQLX commit
SQLX insert into t values ('B', 70)
SQLX commit
SQLX insert into t values ('B', 71)
SQLX commit
SQLX insert into t values ('B', 72)
SQLX commit
SQLX insert into t values ('B', 73)
SQLX commit
SQLX insert into t values ('B', 74)
SQLX commit
SQLX insert into t values ('B', 75)
SQLX commit
SQLX insert into t values ('B', 76)
SQLX commit
SQLX insert into t values ('B', 77)
SQLX commit
SQLX insert into t values ('B', 78)
SQLX commit
SQLX insert into t values ('B', 79)
SQLX commit
SQLX insert into t values ('B', 80)
SQLX commit
SQLX insert into t values ('B', 81)
SQLX commit
SQLX insert into t values ('B', 82)
SQLX commit
SQLX insert into t values ('B', 83)
SQLX commit
SQLX insert into t values ('B', 84)
SQLX commit
SQLX insert into t values ('B', 85)
SQLX commit
SQLX insert into t values ('B', 86)
SQLX commit
SQLX insert into t values ('B', 87)
SQLX commit
SQLX insert into t values ('B', 88)
SQLX commit
SQLX insert into t values ('B', 89)
SQLX commit
SQLX insert into t values ('B', 90)
SQLX commit
SQLX insert into t values ('B', 91)
SQLX commit
SQLX insert into t values ('B', 92)
SQLX commit
SQLX insert into t values ('B', 93)
SQLX commit
SQLX insert into t values ('B', 94)
SQLX commit
SQLX insert into t values ('B', 95)
SQLX commit
SQLX insert into t values ('B', 96)
SQLX commit
SQLX insert into t values ('B', 97)
SQLX commit
SQLX insert into t values ('B', 98)
SQLX commit
SQLX insert into t values ('B', 99)
SQLX commit
SQLX insert into t values ('B', 100)
SQLX commit
SQLX insert into t values ('B', 101)
SQLX commit
SQLX insert into t values ('B', 102)
SQLX commit
SQLX insert into t values ('B', 103)
SQLX commit
SQLX insert into t values ('B', 104)
SQLX commit
SQLX insert into t values ('B', 105)
SQLX commit
SQLX insert into t values ('B', 106)
SQLX commit
SQLX insert into t values ('B', 107)
SQLX commit
SQLX insert into t values ('B', 108)
SQLX commit
SQLX insert into t values ('B', 109)
SQLX commit
SQLX insert into t values ('B', 110)
SQLX commit
SQLX insert into t values ('B', 111)
SQLX commit
SQLX insert into t values ('B', 112)
SQLX commit
SQLX insert into t values ('B', 113)
SQLX commit
SQLX insert into t values ('B', 114)
SQLX commit
SQLX insert into t values ('B', 115)
SQLX commit
SQLX insert into t values ('B', 116)
SQLX commit
SQLX insert into t values ('B', 117)
SQLX commit
SQLX insert into t values ('B', 118)
SQLX commit
SQLX insert into t values ('B', 119)
SQLX commit
SQLX insert into t values ('B', 120)
SQLX commit
SQLX insert into t values ('B', 121)
SQLX commit
SQLX insert into t values ('B', 122)
SQLX commit
SQLX insert into t values ('B', 123)
SQLX commit
SQLX insert into t values ('B', 124)
SQLX commit
SQLX insert into t values ('B', 125)
SQLX commit
SQLX insert into t values ('B', 126)
SQLX commit
SQLX insert into t values ('B', 127)
SQLX commit
SQLX insert into t values ('B', 128)
SQLX commit
SQLX insert into t values ('B', 129)
SQLX commit
SQLX insert into t values ('B', 130)
SQLX commit
SQLX insert into t values ('B', 131)
SQLX commit
SQLX insert into t values ('B', 132)
SQLX commit
SQLX insert into t values ('B', 133)
SQLX commit
SQLX insert into t values ('B', 134)
SQLX commit
SQLX insert into t values ('B', 135)
SQLX commit
SQLX insert into t values ('B', 136)
SQLX commit
SQLX insert into t values ('B', 137)
SQLX commit
SQLX insert into t values ('B', 138)
SQLX commit
SQLX insert into t values ('B', 139)
SQLX commit
SQLX insert into t values ('B', 140)
SQLX commit
SQLX insert into t values ('B', 141)
SQLX commit
SQLX insert into t values ('B', 142)
SQLX commit
SQLX insert into t values ('B', 143)
SQLX commit
SQLX insert into t values ('B', 144)
SQLX commit
SQLX insert into t values ('B', 145)
SQLX commit
SQLX insert into t values ('B', 146)
SQLX commit
SQLX insert into t values ('B', 147)
SQLX commit
SQLX insert into t values ('B', 148)
SQLX commit
SQLX insert into t values ('B', 149)
SQLX commit
SQLX insert into t values ('B', 150)
SQLX commit
SQLX insert into t values ('B', 151)
SQLX commit
SQLX insert into t values ('B', 152)
SQLX commit
SQLX insert into t values ('B', 153)
SQLX commit
SQLX insert into t values ('B', 154)
SQLX commit
SQLX insert into t values ('B', 155)
SQLX commit
SQLX insert into t values ('B', 156)
SQLX commit
SQLX insert into t values ('B', 157)
SQLX commit
SQLX insert into t values ('B', 158)
SQLX commit
SQLX insert into t values ('B', 159)
SQLX commit
SQLX insert into t values ('B', 160)
SQLX commit
SQLX insert into t values ('B', 161)
SQLX commit
SQLX insert into t values ('B', 162)
SQLX commit
SQLX insert into t values ('B', 163)
SQLX commit
SQLX insert into t values ('B', 164)
SQLX commit
SQLX insert into t values ('B', 165)
SQLX commit
SQLX insert into t values ('B', 166)
SQLX commit
SQLX insert into t values ('B', 167)
SQLX commit
SQLX insert into t values ('B', 168)
SQLX commit
SQLX insert into t values ('B', 169)
SQLX commit
SQLX insert into t values ('B', 170)
SQLX commit
SQLX insert into t values ('B', 171)
SQLX commit
SQLX insert into t values ('B', 172)
SQLX commit
SQLX insert into t values ('B', 173)
SQLX commit
SQLX insert into t values ('B', 174)
SQLX commit
SQLX insert into t values ('B', 175)
SQLX commit
SQLX insert into t values ('B', 176)
SQLX commit
SQLX insert into t values ('B', 177)
SQLX commit
SQLX insert into t values ('B', 178)
SQLX commit
SQLX insert into t values ('B', 179)
SQLX commit
SQLX insert into t values ('B', 180)
SQLX commit
SQLX insert into t values ('B', 181)
SQLX commit
SQLX insert into t values ('B', 182)
SQLX commit
SQLX insert into t values ('B', 183)
SQLX commit
SQLX insert into t values ('B', 184)
SQLX commit
SQLX insert into t values ('B', 185)
SQLX commit
SQLX insert into t values ('B', 186)
SQLX commit
SQLX insert into t values ('B', 187)
SQLX commit
SQLX insert into t values ('B', 188)
SQLX commit
SQLX insert into t values ('B', 189)
SQLX commit
SQLX insert into t values ('B', 190)
SQLX commit
SQLX insert into t values ('B', 191)
SQLX commit
SQLX insert into t values ('B', 192)
SQLX commit
SQLX insert into t values ('B', 193)
SQLX commit
SQLX insert into t values ('B', 194)
SQLX commit
SQLX insert into t values ('B', 195)
SQLX commit
SQLX insert into t values ('B', 196)
SQLX commit
SQLX insert into t values ('B', 197)
SQLX commit
SQLX insert into t values ('B', 198)
SQLX commit
SQLX insert into t values ('B', 199)
SQLX commit
SQLX insert into t values ('B', 200)
SQLX commit
ID B
TXT lignes du run B
THEO 200
SQLI select count(*) from t where run = 'B'
ASSERT=
