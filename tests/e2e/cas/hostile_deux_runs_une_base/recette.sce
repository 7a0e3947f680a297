# Two runs on one file at the same time, each committing 200 inserts: each waits for the
# other's transaction to end, and neither meets a locked database.
TITLE Run A
SQLX insert into t values ('A', 1)
SQLX commit
SQLX insert into t values ('A', 2)
SQLX commit
SQLX insert into t values ('A', 3)
SQLX commit
SQLX insert into t values ('A', 4)
SQLX commit
SQLX insert into t values ('A', 5)
SQLX commit
SQLX insert into t values ('A', 6)
SQLX commit
SQLX insert into t values ('A', 7)
SQLX commit
SQLX insert into t values ('A', 8)
SQLX commit
SQLX insert into t values ('A', 9)
SQLX commit
SQLX insert into t values ('A', 10)
SQLX commit
SQLX insert into t values ('A', 11)
SQLX commit
SQLX insert into t values ('A', 12)
SQLX commit
SQLX insert into t values ('A', 13)
SQLX commit
SQLX insert into t values ('A', 14)
SQLX commit
SQLX insert into t values ('A', 15)
SQLX commit
SQLX insert into t values ('A', 16)
SQLX commit
SQLX insert into t values ('A', 17)
SQLX commit
SQLX insert into t values ('A', 18)
SQLX commit
SQLX insert into t values ('A', 19)
SQLX commit
SQLX insert into t values ('A', 20)
SQLX commit
SQLX insert into t values ('A', 21)
SQLX commit
SQLX insert into t values ('A', 22)
SQLX commit
SQLX insert into t values ('A', 23)
SQLX commit
SQLX insert into t values ('A', 24)
SQLX commit
SQLX insert into t values ('A', 25)
SQLX commit
SQLX insert into t values ('A', 26)
SQLX commit
SQLX insert into t values ('A', 27)
SQLX commit
SQLX insert into t values ('A', 28)
SQLX commit
SQLX insert into t values ('A', 29)
SQLX commit
SQLX insert into t values ('A', 30)
SQLX commit
SQLX insert into t values ('A', 31)
SQLX commit
SQLX insert into t values ('A', 32)
SQLX commit
SQLX insert into t values ('A', 33)
SQLX commit
SQLX insert into t values ('A', 34)
SQLX commit
SQLX insert into t values ('A', 35)
SQLX commit
SQLX insert into t values ('A', 36)
SQLX commit
SQLX insert into t values ('A', 37)
SQLX commit
SQLX insert into t values ('A', 38)
SQLX commit
SQLX insert into t values ('A', 39)
SQLX commit
SQLX insert into t values ('A', 40)
SQLX commit
SQLX insert into t values ('A', 41)
SQLX commit
SQLX insert into t values ('A', 42)
SQLX commit
SQLX insert into t values ('A', 43)
SQLX commit
SQLX insert into t values ('A', 44)
SQLX commit
SQLX insert into t values ('A', 45)
SQLX commit
SQLX insert into t values ('A', 46)
SQLX commit
SQLX insert into t values ('A', 47)
SQLX commit
SQLX insert into t values ('A', 48)
SQLX commit
SQLX insert into t values ('A', 49)
SQLX commit
SQLX insert into t values ('A', 50)
SQLX commit
SQLX insert into t values ('A', 51)
SQLX commit
SQLX insert into t values ('A', 52)
SQLX commit
SQLX insert into t values ('A', 53)
SQLX commit
SQLX insert into t values ('A', 54)
SQLX commit
SQLX insert into t values ('A', 55)
SQLX commit
SQLX insert into t values ('A', 56)
SQLX commit
SQLX insert into t values ('A', 57)
SQLX commit
SQLX insert into t values ('A', 58)
SQLX commit
SQLX insert into t values ('A', 59)
SQLX commit
SQLX insert into t values ('A', 60)
SQLX commit
SQLX insert into t values ('A', 61)
SQLX commit
SQLX insert into t values ('A', 62)
SQLX commit
SQLX insert into t values ('A', 63)
SQLX commit
SQLX insert into t values ('A', 64)
SQLX commit
SQLX insert into t values ('A', 65)
SQLX commit
SQLX insert into t values ('A', 66)
SQLX commit
SQLX insert into t values ('A', 67)
SQLX commit
SQLX insert into t values ('A', 68)
SQLX commit
SQLX insert into t values ('A', 69)
SQLX commit
SQLX insert into t values ('A', 70)
SQLX commit
SQLX insert into t values ('A', 71)
SQLX commit
SQLX insert into t values ('A', 72)
SQLX commit
SQLX insert into t values ('A', 73)
SQLX commit
SQLX insert into t values ('A', 74)
SQLX commit
SQLX insert into t values ('A', 75)
SQLX commit
SQLX insert into t values ('A', 76)
SQLX commit
SQLX insert into t values ('A', 77)
SQLX commit
SQLX insert into t values ('A', 78)
SQLX commit
SQLX insert into t values ('A', 79)
SQLX commit
SQLX insert into t values ('A', 80)
SQLX commit
SQLX insert into t values ('A', 81)
SQLX commit
SQLX insert into t values ('A', 82)
SQLX commit
SQLX insert into t values ('A', 83)
SQLX commit
SQLX insert into t values ('A', 84)
SQLX commit
SQLX insert into t values ('A', 85)
SQLX commit
SQLX insert into t values ('A', 86)
SQLX commit
SQLX insert into t values ('A', 87)
SQLX commit
SQLX insert into t values ('A', 88)
SQLX commit
SQLX insert into t values ('A', 89)
SQLX commit
SQLX insert into t values ('A', 90)
SQLX commit
SQLX insert into t values ('A', 91)
SQLX commit
SQLX insert into t values ('A', 92)
SQLX commit
SQLX insert into t values ('A', 93)
SQLX commit
SQLX insert into t values ('A', 94)
SQLX commit
SQLX insert into t values ('A', 95)
SQLX commit
SQLX insert into t values ('A', 96)
SQLX commit
SQLX insert into t values ('A', 97)
SQLX commit
SQLX insert into t values ('A', 98)
SQLX commit
SQLX insert into t values ('A', 99)
SQLX commit
SQLX insert into t values ('A', 100)
SQLX commit
SQLX insert into t values ('A', 101)
SQLX commit
SQLX insert into t values ('A', 102)
SQLX commit
SQLX insert into t values ('A', 103)
SQLX commit
SQLX insert into t values ('A', 104)
SQLX commit
SQLX insert into t values ('A', 105)
SQLX commit
SQLX insert into t values ('A', 106)
SQLX commit
SQLX insert into t values ('A', 107)
SQLX commit
SQLX insert into t values ('A', 108)
SQLX commit
SQLX insert into t values ('A', 109)
SQLX commit
SQLX insert into t values ('A', 110)
SQLX commit
SQLX insert into t values ('A', 111)
SQLX commit
SQLX insert into t values ('A', 112)
SQLX commit
SQLX insert into t values ('A', 113)
SQLX commit
SQLX insert into t values ('A', 114)
SQLX commit
SQLX insert into t values ('A', 115)
SQLX commit
SQLX insert into t values ('A', 116)
SQLX commit
SQLX insert into t values ('A', 117)
SQLX commit
SQLX insert into t values ('A', 118)
SQLX commit
SQLX insert into t values ('A', 119)
SQLX commit
SQLX insert into t values ('A', 120)
SQLX commit
SQLX insert into t values ('A', 121)
SQLX commit
SQLX insert into t values ('A', 122)
SQLX commit
SQLX insert into t values ('A', 123)
SQLX commit
SQLX insert into t values ('A', 124)
SQLX commit
SQLX insert into t values ('A', 125)
SQLX commit
SQLX insert into t values ('A', 126)
SQLX commit
SQLX insert into t values ('A', 127)
SQLX commit
SQLX insert into t values ('A', 128)
SQLX commit
SQLX insert into t values ('A', 129)
SQLX commit
SQLX insert into t values ('A', 130)
SQLX commit
SQLX insert into t values ('A', 131)
SQLX commit
SQLX insert into t values ('A', 132)
SQLX commit
SQLX insert into t values ('A', 133)
SQLX commit
SQLX insert into t values ('A', 134)
SQLX commit
SQLX insert into t values ('A', 135)
SQLX commit
SQLX insert into t values ('A', 136)
SQLX commit
SQLX insert into t values ('A', 137)
SQLX commit
SQLX insert into t values ('A', 138)
SQLX commit
SQLX insert into t values ('A', 139)
SQLX commit
SQLX insert into t values ('A', 140)
SQLX commit
SQLX insert into t values ('A', 141)
SQLX commit
SQLX insert into t values ('A', 142)
SQLX commit
SQLX insert into t values ('A', 143)
SQLX commit
SQLX insert into t values ('A', 144)
SQLX commit
SQLX insert into t values ('A', 145)
SQLX commit
SQLX insert into t values ('A', 146)
SQLX commit
SQLX insert into t values ('A', 147)
SQLX commit
SQLX insert into t values ('A', 148)
SQLX commit
SQLX insert into t values ('A', 149)
SQLX commit
SQLX insert into t values ('A', 150)
SQLX commit
SQLX insert into t values ('A', 151)
SQLX commit
SQLX insert into t values ('A', 152)
SQLX commit
SQLX insert into t values ('A', 153)
SQLX commit
SQLX insert into t values ('A', 154)
SQLX commit
SQLX insert into t values ('A', 155)
SQLX commit
SQLX insert into t values ('A', 156)
SQLX commit
SQLX insert into t values ('A', 157)
SQLX commit
SQLX insert into t values ('A', 158)
SQLX commit
SQLX insert into t values ('A', 159)
SQLX commit
SQLX insert into t values ('A', 160)
SQLX commit
SQLX insert into t values ('A', 161)
SQLX commit
SQLX insert into t values ('A', 162)
SQLX commit
SQLX insert into t values ('A', 163)
SQLX commit
SQLX insert into t values ('A', 164)
SQLX commit
SQLX insert into t values ('A', 165)
SQLX commit
SQLX insert into t values ('A', 166)
SQLX commit
SQLX insert into t values ('A', 167)
SQLX commit
SQLX insert into t values ('A', 168)
SQLX commit
SQLX insert into t values ('A', 169)
SQLX commit
SQLX insert into t values ('A', 170)
SQLX commit
SQLX insert into t values ('A', 171)
SQLX commit
SQLX insert into t values ('A', 172)
SQLX commit
SQLX insert into t values ('A', 173)
SQLX commit
SQLX insert into t values ('A', 174)
SQLX commit
SQLX insert into t values ('A', 175)
SQLX commit
SQLX insert into t values ('A', 176)
SQLX commit
SQLX insert into t values ('A', 177)
SQLX commit
SQLX insert into t values ('A', 178)
SQLX commit
SQLX insert into t values ('A', 179)
SQLX commit
SQLX insert into t values ('A', 180)
SQLX commit
SQLX insert into t values ('A', 181)
SQLX commit
SQLX insert into t values ('A', 182)
SQLX commit
SQLX insert into t values ('A', 183)
SQLX commit
SQLX insert into t values ('A', 184)
SQLX commit
SQLX insert into t values ('A', 185)
SQLX commit
SQLX insert into t values ('A', 186)
SQLX commit
SQLX insert into t values ('A', 187)
SQLX commit
SQLX insert into t values ('A', 188)
SQLX commit
SQLX insert into t values ('A', 189)
SQLX commit
SQLX insert into t values ('A', 190)
SQLX commit
SQLX insert into t values ('A', 191)
SQLX commit
SQLX insert into t values ('A', 192)
SQLX commit
SQLX insert into t values ('A', 193)
SQLX commit
SQLX insert into t values ('A', 194)
SQLX commit
SQLX insert into t values ('A', 195)
SQLX commit
SQLX insert into t values ('A', 196)
SQLX commit
SQLX insert into t values ('A', 197)
SQLX commit
SQLX insert into t values ('A', 198)
SQLX commit
SQLX insert into t values ('A', 199)
SQLX commit
SQLX insert into t values ('A', 200)
SQLX commit
ID A
TXT lignes du run A
THEO 200
SQLI select count(*) from t where run = 'A'
ASSERT=
